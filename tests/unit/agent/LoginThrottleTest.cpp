// Failed logins slowed down per source address, on a clock the test moves.
#include "LoginThrottle.h"

#include <gtest/gtest.h>

using namespace ostero::vigant;
using namespace std::chrono_literals;

namespace {

using TClock = TLoginThrottle::TClock;

TEST(LoginThrottle, TheSpacingDoublesAfterTheFreeFailuresUpToItsLimit) {
    EXPECT_EQ(TLoginThrottle::Delay(0), 0ms);
    EXPECT_EQ(TLoginThrottle::Delay(3), 0ms);
    EXPECT_EQ(TLoginThrottle::Delay(4), 500ms);
    EXPECT_EQ(TLoginThrottle::Delay(5), 1000ms);
    EXPECT_EQ(TLoginThrottle::Delay(7), 4000ms);
    EXPECT_EQ(TLoginThrottle::Delay(12), 60000ms);
    EXPECT_EQ(TLoginThrottle::Delay(1000), 60000ms);
}

// One attacker trying passwords as fast as the answers come: what each attempt gets.
TEST(LoginThrottle, AGuesserGetsAHandfulOfChecksThenRefusalsOthersStayFree) {
    TLoginThrottle throttle;
    TClock::time_point now{};
    std::vector<long> waits;
    int checked = 0;
    int refused = 0;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const TLoginThrottle::TTurn turn = throttle.Reserve("10.0.0.66", now);
        if (turn.Refused) {
            ++refused;
            now += 1ms; // a refusal comes back at once
            continue;
        }
        waits.push_back(static_cast<long>(turn.Wait.count()));
        now += turn.Wait;
        ++checked;
        throttle.Failed("10.0.0.66", now);
    }
    EXPECT_EQ(waits, (std::vector<long>{0, 0, 0, 0, 500, 1000, 2000}));
    EXPECT_EQ(checked, 7);
    EXPECT_EQ(refused, 993);
    // Meanwhile another address is checked at once.
    EXPECT_EQ(throttle.Reserve("10.0.0.5", now).Wait, 0ms);
    throttle.Succeeded("10.0.0.5");
    // The guesser is told when to come back, and is checked again then.
    const TLoginThrottle::TTurn refusal = throttle.Reserve("10.0.0.66", now);
    ASSERT_TRUE(refusal.Refused);
    EXPECT_GT(refusal.RetryAfterSeconds, 0);
    now += std::chrono::seconds(refusal.RetryAfterSeconds);
    EXPECT_FALSE(throttle.Reserve("10.0.0.66", now).Refused);
}

TEST(LoginThrottle, AttemptsSideBySideTakeTurns) {
    TLoginThrottle throttle;
    TClock::time_point now{};
    for (int i = 0; i < 4; ++i) {
        ASSERT_FALSE(throttle.Reserve("10.0.0.66", now).Refused);
        throttle.Failed("10.0.0.66", now);
    }
    // Four more at the same moment, none answered yet: spaced as if the earlier ones failed.
    std::vector<long> waits;
    for (int i = 0; i < 4; ++i) {
        const TLoginThrottle::TTurn turn = throttle.Reserve("10.0.0.66", now);
        waits.push_back(turn.Refused ? -1 : static_cast<long>(turn.Wait.count()));
    }
    EXPECT_EQ(waits, (std::vector<long>{500, 1500, -1, -1}));
}

TEST(LoginThrottle, TheRightPasswordOrAQuarterHourForgetsTheFailures) {
    TLoginThrottle throttle;
    TClock::time_point now{};
    const auto fail = [&](int times) {
        for (int i = 0; i < times; ++i) {
            now += throttle.Reserve("10.0.0.66", now).Wait;
            throttle.Failed("10.0.0.66", now);
        }
    };
    fail(5);
    EXPECT_GT(throttle.Reserve("10.0.0.66", now).Wait, 0ms);
    throttle.Succeeded("10.0.0.66");
    EXPECT_EQ(throttle.Reserve("10.0.0.66", now).Wait, 0ms);
    throttle.Failed("10.0.0.66", now);
    fail(5);
    now += 16min;
    EXPECT_EQ(throttle.Reserve("10.0.0.66", now).Wait, 0ms);
}

} // namespace
