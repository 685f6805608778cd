// What the image store and the sound bank share: assets decoded on the
// worker thread and taken in on the game thread, either by the first call
// that needs one or by Poll once the worker is done with it; and the files
// that could not be used, each named once and never read again.
#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/sdl/files/decode_worker.h"
#include "platform/sdl/report.h"

namespace ostravik {

// An asset names its file and holds its job while decoding. TakeDecoded runs
// on the game thread once the job has run: it takes the result in and returns
// why the file cannot be used, or nothing when it can (or when the job was
// dropped at shutdown, which is no fault of the file's).
template <typename Asset>
concept DecodedAsset = requires(Asset& asset) {
  { asset.path } -> std::convertible_to<const std::string&>;
  { asset.job } -> std::convertible_to<const std::shared_ptr<DecodeWorker::Job>&>;
  { asset.TakeDecoded() } -> std::same_as<std::string>;
};

template <DecodedAsset Asset>
class AssetDecodes {
 public:
  explicit AssetDecodes(std::shared_ptr<DecodeWorker> worker) : worker_(std::move(worker)) {}

  bool Failed(const std::string& path) const { return failed_.contains(path); }
  // One line on stderr, and the file is not read again.
  void Fail(const std::string& path, const std::string& problem) {
    ReportProblem(path, problem);
    failed_.insert(path);
  }

  // `work` fills the asset's result; `large` as for DecodeWorker::Submit,
  // and `reads_file` when the work reads the asset's file itself.
  void Start(Asset& asset, std::function<void()> work, bool large = false,
             bool reads_file = false) {
    asset.job = worker_->Submit(std::move(work), large, reads_file ? asset.path : std::string());
    pending_.push_back(&asset);
  }

  // Waits for the asset's job, if it still has one, and takes its result in.
  void Settle(Asset& asset) {
    if (!asset.job) return;
    worker_->Finish(*asset.job);
    asset.job = nullptr;
    if (const std::string problem = asset.TakeDecoded(); !problem.empty()) {
      Fail(asset.path, problem);
    }
    pending_.erase(std::find(pending_.begin(), pending_.end(), &asset));
  }

  // Takes in the assets the worker has finished; cheap when there are none.
  void Poll() {
    for (size_t i = pending_.size(); i-- > 0;) {
      Asset& asset = *pending_[i];
      if (worker_->Settled(*asset.job)) Settle(asset);
    }
  }

 private:
  std::shared_ptr<DecodeWorker> worker_;
  std::vector<Asset*> pending_;
  std::set<std::string> failed_;
};

}  // namespace ostravik
