// One background thread that decodes the kit's pictures and sounds in the
// order they were loaded, so that loading returns at once; only large jobs
// wait until nothing else is queued, since what is loaded after a large
// sheet is mostly needed before it. The game thread never sees the worker:
// whatever needs a result first finishes its job, running the job itself if
// the worker has not started it yet.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace ostravik {

class DecodeWorker {
 public:
  class Job;

  DecodeWorker() = default;
  DecodeWorker(const DecodeWorker&) = delete;
  DecodeWorker& operator=(const DecodeWorker&) = delete;
  ~DecodeWorker() { Stop(); }

  // `work` runs once, on the worker or on the thread that finishes the job.
  // `reads` names a file the work reads, if any: a frame's spare time leaves
  // the job alone while that file is still to arrive.
  std::shared_ptr<Job> Submit(std::function<void()> work, bool large = false,
                              std::string reads = {});
  // Returns once the job's work has run, or at once when it was dropped.
  void Finish(Job& job);
  // Runs every queued job on the calling thread too, and returns once none
  // is queued or running.
  void FinishAll();
  // Whether Finish would return without waiting or working.
  bool Settled(const Job& job);
  // Where there is no worker thread (a page without threads), the game's
  // thread lends it the time a frame leaves over: this runs the next queued
  // job there whose file has come, and is false when there was none.
  static bool HasThread();
  bool RunQueuedJob();
  // What to do with a frame's spare time: RunQueuedJob where there is no
  // worker thread, else nothing.
  std::function<bool()> SpareWork();
  // Drops every job not started and waits for the one running, so that the
  // libraries can be shut down; a later Submit starts the worker again.
  void Stop();

 private:
  void Run();
  // Runs a job taken off its queue, with the lock let go meanwhile.
  void RunLocked(std::unique_lock<std::mutex>& hold, Job& job);
  // Takes the next job (the large ones last) and runs it unlocked; false when none is queued.
  // With `only_arrived`, a job whose file is still to arrive is passed over.
  bool RunNext(std::unique_lock<std::mutex>& hold, bool only_arrived = false);

  std::mutex mutex_;
  std::condition_variable wake_;      // a job was queued, or the worker must stop
  std::condition_variable finished_;  // a job ran to its end
  std::deque<std::shared_ptr<Job>> queue_, large_;
  std::thread thread_;
  int running_ = 0;  // jobs being worked on, by any thread
  bool stopping_ = false;
};

class DecodeWorker::Job {
 private:
  friend class DecodeWorker;
  enum class State { Queued, Running, Done, Dropped };

  Job(std::function<void()> work, std::string reads)
      : work_(std::move(work)), reads_(std::move(reads)) {}

  std::function<void()> work_;  // released once run, with whatever it holds
  std::string reads_;
  State state_ = State::Queued;
};

}  // namespace ostravik
