// The kit's decoding thread: jobs run in load order, and whoever needs a job
// that has not started runs it at once rather than queue behind the others.
#include "platform/sdl/files/decode_worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "fixtures.h"

namespace ostravik::testing {
namespace {

// Holds the worker inside a job until the test lets it go.
class Gate {
 public:
  void Enter() {
    std::unique_lock<std::mutex> hold(mutex_);
    entered_ = true;
    changed_.notify_all();
    changed_.wait(hold, [&] { return open_; });
  }
  void AwaitEntered() {
    std::unique_lock<std::mutex> hold(mutex_);
    changed_.wait(hold, [&] { return entered_; });
  }
  void Open() {
    const std::lock_guard<std::mutex> hold(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool entered_ = false, open_ = false;
};

struct Ran {
  char job;
  std::thread::id thread;
};

TEST(DecodeWorkerTest, NeededJobRunsAtOnceAndTheRestKeepTheirOrder) {
  DecodeWorker worker;
  Gate gate;
  std::mutex mutex;
  std::vector<Ran> ran;
  auto record = [&](char job) {
    const std::lock_guard<std::mutex> hold(mutex);
    ran.push_back({job, std::this_thread::get_id()});
  };
  auto a = worker.Submit([&] {
    gate.Enter();
    record('a');
  });
  auto b = worker.Submit([&] { record('b'); });
  auto c = worker.Submit([&] { record('c'); });
  gate.AwaitEntered();

  // The worker is held inside a: c runs here, and b still waits its turn.
  EXPECT_FALSE(worker.Settled(*c));
  worker.Finish(*c);
  EXPECT_TRUE(worker.Settled(*c));
  EXPECT_FALSE(worker.Settled(*b));
  gate.Open();
  // Left alone, the worker gets through a and then b.
  while (!worker.Settled(*b)) std::this_thread::yield();
  worker.Finish(*a);

  ASSERT_EQ(ran.size(), 3u);
  EXPECT_EQ(ran[0].job, 'c');
  EXPECT_EQ(ran[0].thread, std::this_thread::get_id());
  EXPECT_EQ(ran[1].job, 'a');
  EXPECT_EQ(ran[2].job, 'b');
  EXPECT_NE(ran[1].thread, std::this_thread::get_id());
  EXPECT_EQ(ran[2].thread, ran[1].thread);
}

TEST(DecodeWorkerTest, LargeJobsWaitUntilNothingElseIsQueued) {
  DecodeWorker worker;
  Gate gate;
  std::vector<char> ran;  // only the worker writes, and only while the test waits
  auto hold = worker.Submit([&] { gate.Enter(); });
  auto large = worker.Submit([&] { ran.push_back('L'); }, true);
  auto small = worker.Submit([&] { ran.push_back('s'); });
  gate.AwaitEntered();
  gate.Open();
  while (!worker.Settled(*large)) std::this_thread::yield();
  worker.Finish(*small);
  EXPECT_EQ(std::string(ran.begin(), ran.end()), "sL");
}

TEST(DecodeWorkerTest, FinishAllRunsTheQueueHereAndWaitsForTheWorkersJob) {
  DecodeWorker worker;
  Gate gate;
  std::atomic<bool> held_done = false;
  std::atomic<int> ran_here = 0;
  const std::thread::id test_thread = std::this_thread::get_id();
  auto held = worker.Submit([&] {
    gate.Enter();
    held_done = true;
  });
  std::vector<std::shared_ptr<DecodeWorker::Job>> queued;
  for (int i = 0; i < 4; ++i) {
    queued.push_back(worker.Submit(
        [&] { ran_here += std::this_thread::get_id() == test_thread ? 1 : 0; }, i % 2 == 0));
  }
  gate.AwaitEntered();
  // Lets the worker go once the queue has run here (or after a while, so a
  // fault fails the test rather than hanging it).
  std::thread opener([&] {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ran_here < 4 && std::chrono::steady_clock::now() < give_up) std::this_thread::yield();
    gate.Open();
  });
  worker.FinishAll();
  EXPECT_EQ(ran_here, 4);
  EXPECT_TRUE(held_done);  // FinishAll waited for the job the worker was on
  opener.join();
  EXPECT_TRUE(worker.Settled(*held));
  for (const auto& job : queued) EXPECT_TRUE(worker.Settled(*job));
}

TEST(DecodeWorkerTest, StopDropsWhatHasNotStartedAndWaitsForTheRest) {
  DecodeWorker worker;
  Gate gate;
  bool first_done = false, second_done = false;
  auto first = worker.Submit([&] {
    gate.Enter();
    first_done = true;
  });
  auto second = worker.Submit([&] { second_done = true; });
  gate.AwaitEntered();
  // The second job settles only by being dropped, as the worker is held in the first.
  std::thread opener([&] {
    while (!worker.Settled(*second)) std::this_thread::yield();
    gate.Open();
  });
  worker.Stop();
  opener.join();
  EXPECT_TRUE(first_done);
  EXPECT_FALSE(second_done);
  // A dropped job never runs, and finishing it does not wait.
  EXPECT_TRUE(worker.Settled(*second));
  worker.Finish(*second);
  EXPECT_FALSE(second_done);

  // The worker starts again for later loads.
  bool later_done = false;
  auto later = worker.Submit([&] { later_done = true; });
  worker.Finish(*later);
  EXPECT_TRUE(later_done);
}

// Ending the kit while pictures and sounds still wait to be decoded: the
// worker lets go of them before the libraries shut down, and nothing leaks.
TEST_F(KitTest, EndingWithDecodingPendingIsSafe) {
  for (int i = 0; i < 20; ++i) {
    const std::string name = std::to_string(i);
    WritePng(folder / (name + ".png"), 64, 64, std::vector<uint32_t>(64 * 64, Opaque | 0x336699));
    WriteWav(folder / (name + ".wav"), 2.0);
    EXPECT_NE(kit->LoadImageFile((name + ".png").c_str(), 0), -1);
    EXPECT_NE(kit->LoadSoundFile((name + ".wav").c_str()), -1);
  }
  kit->KitEnd();
}

}  // namespace
}  // namespace ostravik::testing
