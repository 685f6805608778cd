/*
 * Moves each job from Queued to Running to Done, or to Dropped when Stop empties the queues. One
 * mutex guards both queues, the job states and the running count, and is released while a job's
 * work runs, so other threads can submit or finish jobs meanwhile. Worker loop, Finish, FinishAll
 * and RunQueuedJob alike take a job off its queue under that lock and pass it to RunLocked, so no
 * job runs twice.
 */
#include "platform/sdl/files/decode_worker.h"

#include <SDL.h>

#include <algorithm>

#include "platform/os/arriving_files.h"

namespace ostravik {
namespace {

// A page without threads has no worker: each job runs when its result is
// first needed, on the game's thread, which sees no other difference.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool WorkerThread = false;
#else
constexpr bool WorkerThread = true;
#endif

// Runs `work` and lets go of it (and of the file bytes it may hold) at once.
void RunOnce(std::function<void()>& work) {
  std::function<void()> running = std::move(work);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  work = nullptr;
  running();
}

}  // namespace

std::shared_ptr<DecodeWorker::Job> DecodeWorker::Submit(std::function<void()> work, bool large,
                                                        std::string reads) {
  std::shared_ptr<Job> job(new Job(std::move(work), std::move(reads)));
  const std::lock_guard<std::mutex> hold(mutex_);
  (large ? large_ : queue_).push_back(job);
  // The thread starts with the first job, and again with the first one after Stop, whose join
  // leaves it unjoinable.
  if (WorkerThread && !thread_.joinable()) thread_ = std::thread([this] { Run(); });
  wake_.notify_one();
  return job;
}

void DecodeWorker::Finish(Job& job) {
  std::unique_lock<std::mutex> hold(mutex_);
  if (job.state_ == Job::State::Queued) {
    const auto is_job = [&](const std::shared_ptr<Job>& queued) { return queued.get() == &job; };
    const auto found = std::find_if(queue_.begin(), queue_.end(), is_job);
    if (found != queue_.end()) {
      queue_.erase(found);
    } else {
      // A Queued job sits in exactly one of the queues, so the search here cannot fail.
      large_.erase(std::find_if(large_.begin(), large_.end(), is_job));
    }
    RunLocked(hold, job);
    return;
  }
  finished_.wait(hold, [&] { return job.state_ != Job::State::Running; });
}

void DecodeWorker::RunLocked(std::unique_lock<std::mutex>& hold, Job& job) {
  job.state_ = Job::State::Running;
  // Can exceed one: the game's thread may run one job while the worker runs another.
  ++running_;
  hold.unlock();
  RunOnce(job.work_);
  hold.lock();
  job.state_ = Job::State::Done;
  --running_;
  // Finish and FinishAll wait here for different conditions, so every waiter must recheck its own.
  finished_.notify_all();
}

bool DecodeWorker::RunNext(std::unique_lock<std::mutex>& hold, bool only_arrived) {
  const auto can_run = [only_arrived](const std::shared_ptr<Job>& job) {
    return !only_arrived || job->reads_.empty() || !FileStillToArrive(job->reads_);
  };
  for (auto* jobs : {&queue_, &large_}) {
    const auto found = std::find_if(jobs->begin(), jobs->end(), can_run);
    if (found == jobs->end()) continue;
    // Copied before the erase, which might otherwise destroy the job's last owner.
    const std::shared_ptr<Job> job = *found;
    jobs->erase(found);
    RunLocked(hold, *job);
    return true;
  }
  return false;
}

void DecodeWorker::FinishAll() {
  std::unique_lock<std::mutex> hold(mutex_);
  while (RunNext(hold)) {
  }
  finished_.wait(hold, [&] { return running_ == 0; });
}

bool DecodeWorker::HasThread() { return WorkerThread; }

bool DecodeWorker::RunQueuedJob() {
  std::unique_lock<std::mutex> hold(mutex_);
  return RunNext(hold, true);
}

std::function<bool()> DecodeWorker::SpareWork() {
  if (HasThread()) return nullptr;
  // The function holds a bare `this`, so it must not be called after the worker is destroyed.
  return [this] { return RunQueuedJob(); };
}

bool DecodeWorker::Settled(const Job& job) {
  const std::lock_guard<std::mutex> hold(mutex_);
  return job.state_ == Job::State::Done || job.state_ == Job::State::Dropped;
}

void DecodeWorker::Stop() {
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    for (auto* jobs : {&queue_, &large_}) {
      for (const std::shared_ptr<Job>& job : *jobs) {
        job->state_ = Job::State::Dropped;
        job->work_ = nullptr;
      }
      jobs->clear();
    }
    stopping_ = true;
    wake_.notify_one();
  }
  // Joined without the lock, which Run needs to wake and leave its loop.
  if (thread_.joinable()) thread_.join();
  const std::lock_guard<std::mutex> hold(mutex_);
  // Left true, it would make the next thread quit before running anything.
  stopping_ = false;
}

void DecodeWorker::Run() {
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    wake_.wait(hold, [&] { return stopping_ || !queue_.empty() || !large_.empty(); });
    if (stopping_) break;
    RunNext(hold);
  }
  hold.unlock();
  // SDL keeps per-thread state (its error text) that only this thread can free.
  SDL_TLSCleanup();
}

}  // namespace ostravik
