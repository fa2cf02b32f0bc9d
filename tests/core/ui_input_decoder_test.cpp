/*
 * Checks how InputDecoder joins single events into function keys and double clicks by the times
 * passed with them. feed appends what an event settles and holds a lone ESC back; expire releases
 * it once its time has run out, and wait_ms tells how long that will take. Times are plain numbers
 * from the caller, so the tests need no real clock.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ui/input_decoder.hpp"

namespace grabtune::ui {
namespace {

// Feeds (event, time) pairs and then lets `end_ms` pass without input.
std::vector<Event> decode(const std::vector<std::pair<Event, long long>>& inputs, long long end_ms) {
    // Both limits are 400 ms, so 399 is in time and 401 too late in the tests below. expire must
    // come last, or an ESC still held would be missing from the result.
    InputDecoder decoder(400, 400);
    std::vector<Event> out;
    for (const auto& [event, at] : inputs) decoder.feed(event, at, out);
    decoder.expire(end_ms, out);
    return out;
}

std::vector<int> codes(const std::vector<Event>& events) {
    std::vector<int> result;
    for (const Event& event : events) result.push_back(event.code);
    return result;
}

TEST(InputDecoder, EscFollowedQuicklyByADigitIsAFunctionKey) {
    for (int digit = 1; digit <= 9; ++digit)
        EXPECT_EQ(codes(decode({{Event{key::ESC}, 0}, {Event{'0' + digit}, 100}}, 1000)),
                  std::vector<int>{key::function_key(digit)})
            << digit;
    EXPECT_EQ(codes(decode({{Event{key::ESC}, 0}, {Event{'0'}, 399}}, 1000)), std::vector<int>{key::F10});
}

TEST(InputDecoder, EscAloneCancelsOnceItsTimeIsOver) {
    InputDecoder decoder(400, 400);
    std::vector<Event> out;
    decoder.feed(Event{key::ESC}, 1000, out);
    EXPECT_TRUE(out.empty());
    // ESC came at 1000, so at 1100 there are 300 ms left. The limit itself counts as over: nothing
    // comes at 1399, ESC at 1400. With nothing held, wait_ms gives -1.
    EXPECT_EQ(decoder.wait_ms(1100), 300);
    decoder.expire(1399, out);
    EXPECT_TRUE(out.empty());
    decoder.expire(1400, out);
    EXPECT_EQ(codes(out), std::vector<int>{key::ESC});
    EXPECT_EQ(decoder.wait_ms(1500), -1);
}

TEST(InputDecoder, EscFollowedByAnythingElseStaysEsc) {
    // A late digit, a letter, another key, a second ESC (itself pending again).
    EXPECT_EQ(codes(decode({{Event{key::ESC}, 0}, {Event{'1'}, 401}}, 2000)), (std::vector<int>{key::ESC, '1'}));
    EXPECT_EQ(codes(decode({{Event{key::ESC}, 0}, {Event{'y'}, 10}}, 2000)), (std::vector<int>{key::ESC, 'y'}));
    EXPECT_EQ(codes(decode({{Event{key::ESC}, 0}, {Event{key::F2}, 10}}, 2000)),
              (std::vector<int>{key::ESC, key::F2}));
    // The second ESC pushes out the first and is then held itself, so the digit 10 ms later turns
    // it into F3.
    EXPECT_EQ(codes(decode({{Event{key::ESC}, 0}, {Event{key::ESC}, 10}, {Event{'3'}, 20}}, 2000)),
              (std::vector<int>{key::ESC, key::F3}));
    EXPECT_EQ(codes(decode({{Event{'5'}, 0}}, 2000)), std::vector<int>{'5'});
}

TEST(InputDecoder, SecondPressOnTheSameCellInTimeIsADoubleClick) {
    Event press{mouse::LEFT_PRESS, 5, 10}, release{mouse::LEFT_RELEASE, 5, 10};
    // The release between the presses does not break the pair. The press at 300 comes only 180 ms
    // after the one at 120, but that one has already been used for the double click.
    std::vector<Event> out = decode({{press, 0}, {release, 50}, {press, 120}, {release, 160}, {press, 300}}, 1000);
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].code, mouse::LEFT_PRESS);
    EXPECT_EQ(out[1].code, mouse::LEFT_RELEASE);
    EXPECT_EQ(out[2], (Event{mouse::LEFT_DOUBLE, 5, 10}));
    EXPECT_EQ(out[3].code, mouse::LEFT_RELEASE);
    // A third press starts over rather than making a second double click.
    EXPECT_EQ(out[4].code, mouse::LEFT_PRESS);
}

TEST(InputDecoder, PressesTooLateElsewhereOrOfAnotherButtonStayPresses) {
    Event left{mouse::LEFT_PRESS, 5, 10};
    EXPECT_EQ(codes(decode({{left, 0}, {left, 401}}, 1000)), (std::vector<int>{mouse::LEFT_PRESS, mouse::LEFT_PRESS}));
    EXPECT_EQ(codes(decode({{left, 0}, {Event{mouse::LEFT_PRESS, 5, 11}, 100}}, 1000)),
              (std::vector<int>{mouse::LEFT_PRESS, mouse::LEFT_PRESS}));
    EXPECT_EQ(codes(decode({{left, 0}, {Event{mouse::RIGHT_PRESS, 5, 10}, 100}}, 1000)),
              (std::vector<int>{mouse::LEFT_PRESS, mouse::RIGHT_PRESS}));
    EXPECT_EQ(codes(decode({{Event{mouse::RIGHT_PRESS, 1, 1}, 0}, {Event{mouse::RIGHT_PRESS, 1, 1}, 100}}, 1000)),
              (std::vector<int>{mouse::RIGHT_PRESS, mouse::RIGHT_DOUBLE}));
}

}  // namespace
}  // namespace grabtune::ui
