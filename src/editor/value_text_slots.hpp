// Names of the value-text slots (camera/value_texts.hpp) the editor's forms
// show and compare. The padded slots serve the summary's button labels; the
// groups of ten (_A .. _A + 9) are the product's relabelled variants.
#pragma once

namespace grabtune::vt {

enum Slot : int {
    AREA_SCAN = 0, LINE_SCAN = 1, FRAME_SCAN = 2, NON_STANDARD_TYPE = 3,
    // Summary labels of the video signal type, padded to 16.
    SUM_DIGITAL = 4, SUM_MONOCHROME = 5, SUM_COMPOSITE_COLOR = 6, SUM_RGB_COLOR = 7, SUM_SVHS = 8,
    SUM_YUV = 9,
    DIGITAL_VIDEO = 10, MONOCHROME = 11, COMPOSITE_COLOR = 12, RGB_COLOR = 13, SVHS = 14, YUV = 15,
    UNUSED = 16, UNKNOWN = 17, YES = 18, NO = 19, TTL = 20, RS_422 = 21,
    POS_EDGE_TRIG = 22, NEG_EDGE_TRIG = 23,
    BITS_8 = 24, BITS_16 = 25, BITS_24 = 26, BITS_32 = 27, BITS_64 = 28,
    BITS_OTHER_A = 29,  // "A bits" .. "J bits": 29 .. 38
    RED = 39, GREEN = 40, BLUE = 41, Y_INPUT = 42, C_INPUT = 43, RGB = 44,
    SYNC_PULSE = 45, BACK_PORCH = 46, FRONT_PORCH = 47,
    POSITIVE = 48, NEGATIVE = 49, BOTH_SWING = 50,
    // Summary labels of the timing standard, padded to 18.
    SUM_RS170A = 51, SUM_RS330 = 52, SUM_NTSC = 53, SUM_CCIR = 54, SUM_PAL = 55, SUM_NON_STANDARD = 56,
    RS170A = 57, RS330 = 58, NTSC = 59, CCIR = 60, PAL = 61, NON_STANDARD = 62,
    NO_VERTICAL = 63, INTERLACED = 64, NON_INTERLACED = 65,
    PCLK_TIMES_1 = 66,   // "1 * pclk" .. "128 * pclk": 66 .. 73
    PCLK_DIV_1 = 74,     // "pclk / 1" .. "pclk / 128": 74 .. 81
    SUM_CONTINUOUS = 82, SUM_WITH_TRIGGER = 83, CONTINUOUS = 84, WITH_TRIGGER = 85,
    HARDWARE = 86, SOFTWARE_TRIGGER = 87, DIGITAL = 88, ANALOG = 89, DIGITIZER = 90, CAMERA = 91,
    HSYNC_ONLY = 92, VSYNC_ONLY = 93, HSYNC_AND_VSYNC = 94, CSYNC = 95,
    INPUT = 96, OUTPUT = 97, IN_AND_OUT = 98, NOT_USED = 99, COMPOSITE = 100, SEPARATE = 101,
    // Summary labels of the synchronisation.
    SUM_SYNC_DIGITAL = 102, SUM_SYNC_ANALOG = 103, SUM_HSYNC = 104, SUM_VSYNC = 105, SUM_H_AND_VSYNC = 106,
    SUM_CSYNC = 107, SUM_SYNC_UNKNOWN = 108,
    ASYNC_TO_PIXEL_CLOCK = 109, SYNC_TO_PIXEL_CLOCK = 110,
    BCLK_DIV_1 = 111,    // "bclk / 1" .. "bclk / 128": 111 .. 118
    PERIODIC = 119, ON_TRIGGER_EVENT = 120, EXTERN_SIGNAL = 121, HSYNC = 122, VSYNC = 123,
    SOFTWARE = 124, T_LOW = 125, T_DELAY = 126,
    // Summary labels of the exposure, padded to 20.
    SUM_PERIODIC = 127, SUM_ON_TRIGGER = 128, SUM_NOT_USED = 129, SUM_UNKNOWN_TYPE = 130,
    T_HIGH = 131, T_PULSE_WIDTH = 132,
    EXP_TRG_EXT_A = 133,  // .. 142
    EXP_TRG_INT_A = 143,  // .. 152
    GRB_TRG_EXT_A = 153,  // .. 162
    EVEN_FIELD = 163, ODD_FIELD = 164, ANY_FIELD = 165,
    IMMEDIATE = 166, NEXT_FRAME = 167, IMMED_SKIP_NEXT_FRAME = 168,
};

}  // namespace grabtune::vt
