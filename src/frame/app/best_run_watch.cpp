#include "frame/app/best_run_watch.h"

#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "frame/app/check_verifier.h"
#include "frame/app/input_file.h"
#include "frame/app/input_source.h"
#include "frame/loop/scene_chain.h"
#include "platform/os/utf8_path.h"

namespace ostravik {

namespace fs = std::filesystem;

namespace {

// Ends the watched part: when the game is back at the title, or once the
// player has pressed something and let go of everything. What is held as
// the watch begins counts only once let go, and a press is not played to
// the title, where button 4 would start a play-through.
class WatchEnd final : public FrameObserver {
 public:
  explicit WatchEnd(Kit& kit) : kit_(kit), held_(kit.ReadDevices()) {}

  Verdict AfterFrame(const FrameReport& frame) override {
    if (frame.scene() != Scene::SceneTitle && frame.state().scene == Scene::SceneTitle) {
      return Verdict::Stop;
    }
    const FrameInput now = kit_.ReadDevices();
    pressed_ = pressed_ || (now.pad & ~held_.pad) != 0 || (now.keys & ~held_.keys) != 0;
    held_ = now;
    return pressed_ && now.pad == 0 && now.keys == 0 ? Verdict::Stop : Verdict::GoOn;
  }

 private:
  Kit& kit_;
  FrameInput held_;
  bool pressed_ = false;
};

// The watching lines stay off the stages, whose own displays share the
// picture's top: they show on the title and the story, where the watch
// begins, and on the ending.
class WatchingLines final : public FrameObserver {
 public:
  explicit WatchingLines(Kit& kit) : kit_(kit) {}

  Verdict AfterFrame(const FrameReport& frame) override {
    const bool stage = RowOf(frame.state().scene).stage;
    if (stage != on_stage_)
      kit_.ShowOverlay(stage ? std::vector<std::string>{} : WatchingOverlay());
    on_stage_ = stage;
    return Verdict::GoOn;
  }

 private:
  Kit& kit_;
  bool on_stage_ = false;
};

}  // namespace

BestRunWatch::BestRunWatch(Kit& kit, FrameLoop& loop, fs::path file, uint32_t players_seed,
                           BestRunOverlay& overlay, std::ostream& errors)
    : kit_(kit),
      loop_(loop),
      file_(std::move(file)),
      players_seed_(players_seed),
      overlay_(overlay),
      errors_(errors) {}

Verdict BestRunWatch::AfterFrame(const FrameReport& frame) {
  const bool pressed = (frame.input().pad & WatchButton) != 0 && (last_pad_ & WatchButton) == 0;
  last_pad_ = frame.input().pad;
  const bool on_title =
      frame.scene() == Scene::SceneTitle && frame.state().scene == Scene::SceneTitle;
  std::error_code missing;
  if (!pressed || !on_title || !fs::exists(file_, missing)) return Verdict::GoOn;
  requested_ = true;
  return Verdict::Stop;
}

bool BestRunWatch::TakeRequest() { return std::exchange(requested_, false); }

bool BestRunWatch::Watch(PlayInParts& play) {
  const std::optional<std::string> text = ReadKeptRun(file_);
  InputParse kept = text ? ParseInput(*text) : InputParse{{}, "the file cannot be read"};
  if (!kept.error.empty()) {
    errors_ << "ostravik: cannot watch the best run " << Utf8FromPath(file_) << ": " << kept.error
            << '\n';
    return true;
  }
  kit_.UseSeed(kept.script.seed.value_or(players_seed_));
  loop_.ReturnToTitle(kit_);
  overlay_.ShowWatching();

  ReplayInput input(std::move(kept.script.spans));
  CheckVerifier verifier(kept.script.checks, errors_);
  WatchingLines lines(kit_);
  WatchEnd end(kit_);
  PlayPart part{input, {&verifier, &lines, &end}};
  if (play.PlayFrames(part) == PartEnd::PlayOver) return false;

  kit_.UseSeed(players_seed_);
  loop_.ReturnToTitle(kit_);
  overlay_.ShowTitle();
  return true;
}

int PlayGameWatchingBestRun(Kit& kit, FrameLoop& loop, InputSource& input,
                            const std::vector<FrameObserver*>& observers, BestRunWatch& watch,
                            const PlayOptions& options, std::ostream& errors) {
  PlayInParts play(kit, loop, options, errors);
  if (!play.StartUp(observers)) return ExitKitFailed;
  PlayPart players{input, observers};
  PartEnd ended = play.PlayFrames(players);
  while (ended == PartEnd::Stopped && watch.TakeRequest()) {
    if (!watch.Watch(play)) break;
    ended = play.PlayFrames(players);
  }
  return play.Finish(ended == PartEnd::Failed ? ExitFailed : ExitClosed);
}

}  // namespace ostravik
