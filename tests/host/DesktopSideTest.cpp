/*
 * Checks that DesktopSide delivers point answers later, from a thread of its own and in the order
 * they were asked for. Each answer goes through the pointEntry callback after the delay given to
 * the constructor. Once stop has been called, neither waiting nor new answers arrive.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "host/DesktopSide.h"

namespace tidemew::host {
namespace {

using namespace std::chrono_literals;

// Filled on the side's thread and read by the test, so both lists need the mutex.
struct Answers {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<int32_t> values;
    std::vector<std::thread::id> threads;
};

TEST(DesktopSide, AnswersLaterFromItsOwnThreadInOrder) {
    Answers answers;
    DesktopCallbacks callbacks;
    callbacks.pointEntry = [&answers](int32_t balance) {
        std::lock_guard<std::mutex> lock(answers.mutex);
        answers.values.push_back(balance);
        answers.threads.push_back(std::this_thread::get_id());
        answers.arrived.notify_all();
    };
    DesktopSide side(callbacks, 20ms);
    side.answerPoint(3);
    side.answerPoint(8);
    {
        std::lock_guard<std::mutex> lock(answers.mutex);
        EXPECT_TRUE(answers.values.empty());  // never inside the call
    }
    std::unique_lock<std::mutex> lock(answers.mutex);
    // The predicate covers answers that came before the wait began; ten seconds is only the limit
    // for a failure.
    ASSERT_TRUE(answers.arrived.wait_for(lock, 10s, [&] { return answers.values.size() == 2; }));
    EXPECT_EQ(answers.values, (std::vector<int32_t>{3, 8}));
    EXPECT_NE(answers.threads[0], std::this_thread::get_id());
}

TEST(DesktopSide, StopDropsPendingAnswers) {
    int calls = 0;
    DesktopCallbacks callbacks;
    callbacks.pointEntry = [&calls](int32_t) { ++calls; };
    // The delay is long enough that the first answer is still waiting when stop is called.
    DesktopSide side(callbacks, 10s);
    side.answerPoint(1);
    side.stop();
    side.answerPoint(2);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace tidemew::host
