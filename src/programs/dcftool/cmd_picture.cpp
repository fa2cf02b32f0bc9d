// dcftool picture PRODUCT_FILE DCF_FILE|- -o FILE [--width PIXELS]: a timing
// diagram of a DCF's camera description (or the product's defaults), each
// time axis to scale, as SVG or PNG by the ending of FILE. FILE is replaced
// as a DCF save replaces its file.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>

#include "files/dcf.hpp"
#include "files/replacement.hpp"
#include "model/file_ops.hpp"
#include "picture/facts.hpp"
#include "picture/layout.hpp"
#include "programs/dcftool/common.hpp"
#include "programs/dcftool/dcftool.hpp"
#include "programs/dcftool/picture_draw.hpp"
#include "shell/paths.hpp"
#include "ui/text.hpp"

namespace dcftool {

namespace {

using namespace grabtune;

struct PictureOptions {
    std::string product_file;
    std::string dcf_file;  // "-": the product's defaults
    std::string out_file;
    PictureFormat format = PictureFormat::svg;
    int width = PICTURE_DEFAULT_WIDTH;
};

std::optional<PictureFormat> format_of(const std::string& name) {
    if (name.ends_with(".svg")) return PictureFormat::svg;
    if (name.ends_with(".png")) return PictureFormat::png;
    return std::nullopt;
}

bool parse_width(const std::string& word, int& width) {
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, width);
    if (error == std::errc() && stop == end && width >= PICTURE_MIN_WIDTH && width <= PICTURE_MAX_WIDTH) return true;
    std::fprintf(stderr, "dcftool: --width takes a number of pixels from %d to %d\n", PICTURE_MIN_WIDTH,
                 PICTURE_MAX_WIDTH);
    return false;
}

bool parse_options(const Args& args, PictureOptions& options) {
    std::vector<std::string> positional;
    std::optional<std::string> out_file;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        if (word != "-o" && word != "--width") {
            positional.push_back(word);
            continue;
        }
        if (++i == args.size()) return false;
        if (word == "-o") out_file = args[i];
        else if (!parse_width(args[i], options.width)) return false;
    }
    if (positional.size() != 2 || !out_file) return false;
    const std::optional<PictureFormat> format = format_of(*out_file);
    if (!format) {
        std::fprintf(stderr, "dcftool: %s: the picture's name ends in .svg or .png\n",
                     ui::visible_text(*out_file).c_str());
        return false;
    }
    options.product_file = positional[0];
    options.dcf_file = positional[1];
    options.out_file = *out_file;
    options.format = *format;
    return true;
}

// The picture's texts but for the labels of its parts, one a line.
PictureDescription description_of(const PictureFacts& facts) {
    PictureDescription description{"Timing diagram: " + facts.title, {}};
    std::vector<std::string> lines = facts.title_lines;
    lines.insert(lines.end(), {facts.sync_line, facts.horizontal.heading,
                               facts.vertical ? facts.vertical->heading : facts.no_vertical_text});
    if (facts.exposure) lines.push_back(facts.exposure->heading);
    lines.push_back(facts.window.heading);
    for (const std::string& note : facts.notes) lines.push_back("Not drawn as described: " + note);
    for (const std::string& line : lines) description.text += line + "\n";
    return description;
}

// Why the picture's file is not replaced, as the DCF save refuses it.
std::string refusal_text(Refusal refusal) {
    switch (refusal) {
    case Refusal::none: break;
    case Refusal::protected_link: return "a link that another user made in a shared folder";
    case Refusal::not_regular: return last_file_error() == EISDIR ? "a folder" : "not a regular file";
    case Refusal::not_writable: return "not writable by this user";
    case Refusal::unfollowed_link: break;
    }
    return std::strerror(last_file_error());
}

// The picture as the file at `path`; false, after saying why, when the file
// is as it was.
bool write_picture(const std::string& path, const std::string& bytes) {
    ReplacementTarget target;
    const Refusal refusal = find_replacement_target(path, target);
    if (refusal == Refusal::none && replace_file(target, bytes)) return true;
    std::fprintf(stderr, "dcftool: %s not written: %s\n", ui::visible_text(path).c_str(),
                 refusal_text(refusal).c_str());
    return false;
}

}  // namespace

int cmd_picture(const Args& args) {
    PictureOptions options;
    if (!parse_options(args, options)) return usage();
    ProductModel model;
    if (is_error(load_description(model, options.product_file, options.dcf_file))) return 1;
    // The DCF's name without its folder: the picture is handed on, the path
    // it was made from is not.
    const PictureFacts facts =
        picture_facts(model, options.dcf_file == "-" ? std::nullopt : std::optional(file_name_part(options.dcf_file)));
    const Scene scene = picture_scene(facts, options.width, cairo_text_width());
    std::string bytes, problem;
    const bool drawn = draw_scene(scene, options.format, description_of(facts), bytes, problem);
    release_drawing_caches();
    if (!drawn) {
        std::fprintf(stderr, "dcftool: %s\n", problem.c_str());
        return 1;
    }
    for (const std::string& note : facts.notes) std::printf("note: %s\n", note.c_str());
    return write_picture(options.out_file, bytes) ? 0 : 1;
}

}  // namespace dcftool
