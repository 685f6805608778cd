/*
 * Checks how the event stage moves through its four tasks: what loading resets, how input fills
 * the meters, and how a task succeeds, lingers, times out or falls back. Tests set the stage's
 * fields, put pad and stick input on the recording kit, and read the fields after Step. Timing
 * runs on task_frames, which the end of a step raises, so from Begin's 1 a limit of 90 is met in
 * the 90th step. A task's meter is cleared in the step that finds task_frames at 1, so tests that
 * preset the running task's meter start later than that.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/state_hash.h"
#include "scenes/event/event_fixture.h"

namespace ostravik {
namespace {

// Divides in double and rounds to float once; the meters are compared for exact equality, so the
// last bit counts.
float Decayed(float meter, double divisor) {
  return static_cast<float>(static_cast<double>(meter) / divisor);
}

std::vector<std::string> SoundCalls(const testing::RecordingKit& kit) {
  std::vector<std::string> lines;
  for (const auto& line : kit.Log()) {
    if (line.rfind("IsSoundPlaying(", 0) == 0 || line.rfind("StartSound(", 0) == 0 ||
        line.rfind("HaltSound(", 0) == 0) {
      lines.push_back(line);
    }
  }
  return lines;
}

TEST(EventLoadTest, LoadsEveryFileInOrderUnderItsKeyAndSeedsTheGenerator) {
  testing::RecordingKit kit;
  kit.tick_count = 987654;
  SharedState shared;
  EventStage stage;
  // Fills the fields with values that loading must replace; on a fresh stage the checks below
  // could pass even if nothing were reset.
  stage.task = TaskPush;
  stage.task_frames = 77;
  stage.success_frames = 5;
  for (bool& done : stage.task_done) done = true;
  stage.stroke_meter = 12.0f;
  stage.praise_meter = 34.0f;
  stage.push_window = 3;
  stage.next_cheer = 9;
  stage.stick_x = stage.stick_y = stage.stick_x_before = stage.stick_y_before = 500;
  stage.buttons_held[2] = stage.buttons_held_before[1] = true;
  stage.cheer_alpha[4] = 99;

  stage.LoadEventStage(kit, shared);

  const std::vector<std::string> images = {
      "gra/kadori5.bmp",   "gra/kadori6.bmp",   "gra/kadori7.bmp",   "gra/kadori8.bmp",
      "gra/ボタン1.png",   "gra/ボタン2.png",   "gra/ボタン3.png",   "gra/ボタン4.png",
      "gra/ボタン11.png",  "gra/ボタン12.png",  "gra/cheer_000.bmp", "gra/cheer_001.bmp",
      "gra/cheer_002.bmp", "gra/cheer_003.bmp", "gra/cheer_004.bmp", "gra/cheer_005.bmp",
      "gra/cheer_006.bmp", "gra/cheer_007.bmp", "gra/cheer_008.bmp", "gra/cheer_009.bmp",
      "gra/cheer_010.bmp", "gra/cheer_011.bmp", "gra/cheer_012.bmp", "gra/cheer_013.bmp",
      "gra/cheer_014.bmp", "gra/cheer_015.bmp", "gra/put.png",       "gra/put2.png",
      "gra/put3.png",      "gra/put4.png",      "gra/put5.png",      "gra/put6.png",
      "gra/put7.png",      "gra/put8.png",      "gra/nadero.png",    "gra/homero.png",
      "gra/ose.png"};
  std::vector<std::string> expected_order = images;
  expected_order.push_back("sound/event.mp3");
  EXPECT_EQ(kit.LoadedPaths(), expected_order);
  for (const auto& line : kit.Calls("LoadImageFile")) {
    EXPECT_EQ(line.substr(line.size() - 3), ",0)") << line;
  }
  for (const auto& path : images) {
    const bool cheer = path.rfind("gra/cheer_", 0) == 0;
    ASSERT_NE(kit.Image(kit.HandleOf(path)), nullptr) << path;
    EXPECT_EQ(kit.Image(kit.HandleOf(path))->key, cheer ? PackColor(0, 255, 0) : 0u) << path;
  }
  // The cheers are loaded under a green key and the other images under 0. The key is state held by
  // the kit, so it has to be changed between the right loads and be back at 0 at the end.
  EXPECT_EQ(kit.color_key(), 0u);

  const std::pair<ImageHandle, const char*> fields[] = {
      {stage.scene_images[0], "gra/kadori5.bmp"},
      {stage.scene_images[3], "gra/kadori8.bmp"},
      {stage.button_icons[0], "gra/ボタン1.png"},
      {stage.button_icons[3], "gra/ボタン4.png"},
      {stage.button11_icon, "gra/ボタン11.png"},
      {stage.button12_icon, "gra/ボタン12.png"},
      {stage.cheer_images[0], "gra/cheer_000.bmp"},
      {stage.cheer_images[15], "gra/cheer_015.bmp"},
      {stage.put_images[0], "gra/put.png"},
      {stage.put_images[7], "gra/put8.png"},
      {stage.stroke_prompt, "gra/nadero.png"},
      {stage.praise_prompt, "gra/homero.png"},
      {stage.push_prompt, "gra/ose.png"}};
  for (const auto& [handle, path] : fields) EXPECT_EQ(handle, kit.HandleOf(path)) << path;
  EXPECT_EQ(stage.event_music, kit.SoundOf("sound/event.mp3"));

  EXPECT_EQ(shared.std_random.State(), 987654u);
  EXPECT_EQ(stage.task, TaskStroke);
  EXPECT_EQ(stage.task_frames, 0);
  EXPECT_EQ(stage.success_frames, 0);
  for (bool done : stage.task_done) EXPECT_FALSE(done);
  EXPECT_EQ(stage.stroke_meter, 0.0f);
  EXPECT_EQ(stage.praise_meter, 0.0f);
  EXPECT_EQ(stage.push_window, 0);
  EXPECT_EQ(stage.next_cheer, 0);
  for (int32_t stick : {stage.stick_x, stage.stick_y, stage.stick_x_before, stage.stick_y_before}) {
    EXPECT_EQ(stick, 0);
  }
  for (int i = 0; i < 4; ++i) {
    EXPECT_FALSE(stage.buttons_held[i]);
    EXPECT_FALSE(stage.buttons_held_before[i]);
  }
  EXPECT_EQ(stage.cheer_alpha[4], 99) << "the cheers' opacities are left as they are";
}

TEST(EventMusicTest, RestartsWhenEndedAndHaltsOnTheLastFrameBeforeATimeOut) {
  // The restart comes before the time check, so with silent music and time_left 1 the step starts
  // the sound and halts it at once. At 2 there is no halt yet.
  struct Case {
    bool playing;
    int32_t time_left;
    bool starts;
    bool halts;
  } cases[] = {
      {false, 500, true, false}, {true, 500, false, false}, {false, 1, true, true},
      {true, 1, false, true},    {false, 2, true, false},
  };
  for (const EventTask task : {TaskStroke, TaskPraise, TaskPush, TaskFinale}) {
    for (const Case& c : cases) {
      EventHarness h;
      h.Begin(task);
      const SoundHandle music = h.stage.event_music;
      h.kit.SetSoundPlaying(music, c.playing);
      h.shared.time_left = c.time_left;
      // Running out of time does not count as finishing the stage: the step returns false at
      // time_left 1 too.
      EXPECT_FALSE(h.Step());
      const std::string id = std::to_string(music);
      std::vector<std::string> expected = {"IsSoundPlaying(" + id + ")"};
      if (c.starts) expected.push_back("StartSound(" + id + ",1,1)");
      if (c.halts) expected.push_back("HaltSound(" + id + ")");
      EXPECT_EQ(SoundCalls(h.kit), expected) << "task " << task << " time_left " << c.time_left;
    }
  }
}

TEST(EventStrokeTest, MeterGrowsByTheStickTravelThenDecays) {
  // The gain is the straight distance between the last two stick positions: (0, 0) to (600, -800)
  // gives 1000. The decay comes after the gain, so a full sweep of 2000 leaves 2000 / 1.003, about
  // 1994.
  struct Case {
    int before_x, before_y, x, y;
    float meter;
    float expected;
  } cases[] = {
      {-1000, 0, 1000, 0, 0.0f, Decayed(2000.0f, 1.003)},        // full left to full right
      {300, -400, 300, -400, 1003.0f, Decayed(1003.0f, 1.003)},  // held still adds nothing
      {0, 0, 600, -800, 0.0f, Decayed(1000.0f, 1.003)},
      // 10 plus the root of 8000000 in single precision.
      {1000, 1000, -1000, -1000, 10.0f, Decayed(2838.42724609375f, 1.003)},
  };
  for (const Case& c : cases) {
    EventHarness h;
    h.Begin(TaskStroke);
    h.stage.task_frames = 2;
    h.stage.stroke_meter = c.meter;
    // Sets the current position, not stick_x_before: the step moves it there before it takes the
    // new one.
    h.stage.stick_x = c.before_x;
    h.stage.stick_y = c.before_y;
    h.kit.SetStick(c.x, c.y);
    h.Step();
    EXPECT_EQ(h.stage.stroke_meter, c.expected) << c.x << "," << c.y;
    EXPECT_EQ(h.stage.stick_x_before, c.before_x);
    EXPECT_EQ(h.stage.stick_y_before, c.before_y);
    EXPECT_EQ(h.stage.stick_x, c.x);
    EXPECT_EQ(h.stage.stick_y, c.y);
  }
}

// The goal counts when it is reached exactly; the meter then keeps its value.
TEST(EventGoalTest, MeterAtTheGoalIsDoneAndNotDivided) {
  // Success is tested after the gain and before the decay. From 98999 a travel of 1000 gives
  // 99999, which falls short and is divided. For praise a press adds 5, so 97 reaches 102 and is
  // capped at 100, while 94 stops at 99.
  struct Case {
    EventTask task;
    float meter;
    PadBits pad;
    int stick_x;
    bool done;
    float expected;
  } cases[] = {
      {TaskStroke, 99000.0f, 0, 1000, true, 100000.0f},
      {TaskStroke, 98999.0f, 0, 1000, false, Decayed(99999.0f, 1.003)},
      {TaskPraise, 97.0f, 0x10, 0, true, 100.0f},  // capped at 100
      {TaskPraise, 94.0f, 0x10, 0, false, Decayed(99.0f, 1.015)},
      {TaskPraise, 99.0f, 0xF0, 0, true, 100.0f},
  };
  for (const Case& c : cases) {
    EventHarness h;
    h.Begin(c.task);
    h.stage.task_frames = 2;
    float& meter = c.task == TaskStroke ? h.stage.stroke_meter : h.stage.praise_meter;
    meter = c.meter;
    h.kit.SetPad(c.pad);
    h.kit.SetStick(c.stick_x, 0);
    h.Step();
    EXPECT_EQ(h.stage.task_done[c.task], c.done) << c.meter;
    EXPECT_EQ(meter, c.expected) << c.meter;
    EXPECT_EQ(h.stage.success_frames, c.done ? 1 : 0) << c.meter;
    if (!c.done) continue;
    // A done task reads no more input and leaves its meter alone.
    h.kit.ClearLog();
    h.kit.SetStick(-1000, 0);
    h.kit.SetPad(0);
    h.Step();
    EXPECT_EQ(h.kit.Count("ReadPadStick") + h.kit.Count("ReadPadButtons"), 0);
    EXPECT_EQ(meter, c.expected);
  }
}

TEST(EventSuccessTest, DoneTaskLingersThenEntersTheNext) {
  // A step raises success_frames by one, and the task is left in the step that finds it at the
  // limit. From 1 the stroke task takes 39 steps to reach 40 and moves on in the 40th call.
  struct Case {
    EventTask task;
    int linger;
    EventTask next;
  } cases[] = {
      {TaskStroke, 40, TaskPraise},
      {TaskPraise, 30, TaskPush},
      {TaskPush, 20, TaskFinale},
  };
  for (const Case& c : cases) {
    EventHarness h;
    h.Begin(c.task);
    // For the push task 100 lies past its limit of 90, so this also shows that a done task no
    // longer times out.
    h.stage.task_frames = 100;
    h.stage.task_done[c.task] = true;
    h.stage.success_frames = 1;  // as the step that met the goal leaves it
    // Set beforehand to show that entering a task clears its old flag; otherwise a task reached
    // again would count as done at once.
    h.stage.task_done[c.next] = true;
    int calls = 0;
    while (h.stage.task == c.task && calls < 100) {
      h.Step();
      ++calls;
    }
    EXPECT_EQ(calls, c.linger) << "task " << c.task;
    EXPECT_EQ(h.stage.task, c.next);
    EXPECT_EQ(h.stage.task_frames, 1);
    EXPECT_EQ(h.stage.success_frames, 0);
    EXPECT_FALSE(h.stage.task_done[c.next]);
  }
}

TEST(EventStrokeTest, WithoutInputStartsOverEvery600Steps) {
  EventHarness h;
  // Loading leaves task_frames at 0, not at Begin's 1, so the limit is met in the 601st step
  // rather than the 600th.
  for (int i = 0; i < 600; ++i) h.Step();
  EXPECT_EQ(h.stage.task, TaskStroke);
  EXPECT_EQ(h.stage.task_frames, 600);

  h.stage.stroke_meter = 500.0f;
  // This step finds 600 and enters the task anew, and its end raises the counter to 1. The
  // clearing waits for a step that starts at 1, so 500 merely decays here.
  h.Step();
  EXPECT_EQ(h.stage.task, TaskStroke);
  EXPECT_EQ(h.stage.task_frames, 1);
  EXPECT_EQ(h.stage.stroke_meter, Decayed(500.0f, 1.003)) << "cleared only in the next step";
  h.Step();
  EXPECT_EQ(h.stage.stroke_meter, 0.0f);
}

// A fall-back leaves the next task's old meter in place until that task's first step.
TEST(EventFallBackTest, TimedOutTaskFallsBackAndTheNextMeterIsClearedOneStepLater) {
  // The pointer to member names the meter of the task that is fallen back to. Praise returns to
  // stroke and push to praise, so a time-out costs one task, not the whole chain.
  struct Case {
    EventTask from;
    int32_t limit;
    EventTask to;
    float EventStage::*meter;
  } cases[] = {
      {TaskPraise, 600, TaskStroke, &EventStage::stroke_meter},
      {TaskPush, 90, TaskPraise, &EventStage::praise_meter},
  };
  for (const Case& c : cases) {
    EventHarness h;
    h.Begin(c.from);
    h.stage.task_frames = c.limit - 1;
    h.stage.*c.meter = 80.0f;
    h.Step();
    EXPECT_EQ(h.stage.task, c.from) << "one step before the limit";
    h.Step();
    EXPECT_EQ(h.stage.task, c.to);
    EXPECT_EQ(h.stage.task_frames, 1);
    EXPECT_EQ(h.stage.*c.meter, 80.0f);
    h.Step();
    EXPECT_EQ(h.stage.*c.meter, 0.0f);
  }
}

TEST(EventPraiseTest, TimingOutStillWorksThePraiseMeterInThatStep) {
  EventHarness h;
  h.Begin(TaskPraise);
  // The step that finds the limit is not cut short by the switch to stroke: 40 + 5 is still
  // divided by 1.015, and the button state is still stored.
  h.stage.task_frames = 600;
  h.stage.praise_meter = 40.0f;
  h.kit.SetPad(0x10);
  h.Step();
  EXPECT_EQ(h.stage.task, TaskStroke);
  EXPECT_EQ(h.stage.praise_meter, Decayed(45.0f, 1.015));
  EXPECT_TRUE(h.stage.buttons_held[0]);
}

// The meter is divided by 1.015 in double precision: from 13 it keeps
// 12.807881, where a division in single precision would keep 12.807882.
TEST(EventPraiseTest, MeterDecaysInDoublePrecision) {
  EventHarness h;
  h.Begin(TaskPraise);
  h.stage.task_frames = 2;
  h.stage.praise_meter = 8.0f;
  h.kit.SetPad(0x10);
  h.Step();
  EXPECT_EQ(h.stage.praise_meter, 12.807881355285645f);
}

TEST(EventPraiseTest, OnlyNewPressesOfButtonsOneToFourCount) {
  // A press is a button that is down now and was up in the step before, worth 5 points. With
  // buttons two and four held over, 0xF0 yields two presses and 10 points before the decay. 0xFF0F
  // leaves out the four praise buttons and must add nothing.
  struct Case {
    const char* name;
    bool held_before[4];
    PadBits pad;
    int presses;
  } cases[] = {
      {"one new press", {}, 0x10, 1},
      {"held from the last step", {true, false, false, false}, 0x10, 0},
      {"four at once", {}, 0xF0, 4},
      {"two of four new", {false, true, false, true}, 0xF0, 2},
      {"other buttons", {}, 0xFF0F, 0},
      {"all released", {true, true, true, true}, 0, 0},
  };
  for (const Case& c : cases) {
    EventHarness h;
    h.Begin(TaskPraise);
    h.stage.task_frames = 2;
    for (int i = 0; i < 4; ++i) h.stage.buttons_held[i] = c.held_before[i];
    h.kit.SetPad(c.pad);
    h.Step();
    EXPECT_EQ(h.stage.praise_meter, Decayed(5.0f * c.presses, 1.015)) << c.name;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(h.stage.buttons_held_before[i], c.held_before[i]) << c.name;
      EXPECT_EQ(h.stage.buttons_held[i], (c.pad & praise_button_masks[i]) != 0) << c.name;
    }
  }
}

TEST(EventPraiseTest, CheersFadeAndAppearMoreOftenAsTheMeterRises) {
  // The cases fit a cheer interval of 1000 / (meter + 1) steps, cut to a whole number: meter 10
  // gives 90, 50 gives 19, 99 gives 10 and 100 gives 9. The meter counts as it stood before this
  // step's decay; 10 after decay would give 92.
  struct Case {
    float meter;
    int32_t task_frames;
    bool appears;
  } cases[] = {
      {0.0f, 1, false},   {10.0f, 90, true}, {10.0f, 91, false}, {50.0f, 19, true},
      {50.0f, 20, false}, {99.0f, 10, true}, {100.0f, 9, true},  {100.0f, 10, false},
  };
  for (const Case& c : cases) {
    EventHarness h;
    h.Begin(TaskPraise);
    h.stage.task_frames = c.task_frames;
    h.stage.praise_meter = c.meter;
    h.stage.cheer_alpha[0] = 5;
    h.stage.cheer_alpha[1] = 100;
    h.stage.cheer_alpha[15] = 50;
    h.stage.next_cheer = 15;
    h.Step();
    // Opacity drops by 8 a step and stops at 0, where 5 would otherwise give -3. The cheer that
    // appears ends the step at the full 255, and next_cheer wraps from 15 to 0.
    EXPECT_EQ(h.stage.cheer_alpha[0], 0);
    EXPECT_EQ(h.stage.cheer_alpha[1], 92);
    EXPECT_EQ(h.stage.cheer_alpha[15], c.appears ? 255 : 42) << c.meter << " @" << c.task_frames;
    EXPECT_EQ(h.stage.next_cheer, c.appears ? 0 : 15) << c.meter << " @" << c.task_frames;
  }
}

TEST(EventPushTest, AttemptWindowOfTenSteps) {
  constexpr PadBits B11 = 0x4000, B12 = 0x8000, Both = B11 | B12;
  auto repeat = [](PadBits pad, int n) { return std::vector<PadBits>(n, pad); };
  auto then = [](std::vector<PadBits> a, const std::vector<PadBits>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // push_window counts the steps since the first button and goes on counting after its release. An
  // attempt that is still open when a step finds the count at 10 falls back to stroke, while
  // running out the 90 steps falls back to praise.
  struct Case {
    const char* name;
    std::vector<PadBits> pads;
    EventTask task;
    int32_t push_window;
    bool push_done;
  } cases[] = {
      {"both in one step", {Both}, TaskPush, 0, true},
      {"second button nine steps later", then(repeat(B11, 9), {Both}), TaskPush, 0, true},
      {"second button ten steps later", then(repeat(B12, 10), {Both}), TaskStroke, 0, true},
      {"one button held on", repeat(B11, 11), TaskStroke, 1, false},
      {"one button tapped", then({B12}, repeat(0, 10)), TaskStroke, 0, false},
      {"attempt still running", repeat(B11, 10), TaskPush, 10, false},
      {"no input to the limit", repeat(0, 90), TaskPraise, 0, false},
      {"button seen at the limit", then(repeat(0, 89), {B12}), TaskPraise, 1, false},
      {"attempt open at the limit", then(repeat(0, 84), then(repeat(B11, 5), {0})), TaskPraise, 0,
       false},
  };
  for (const Case& c : cases) {
    EventHarness h;
    h.Begin(TaskPush);
    for (PadBits pad : c.pads) {
      h.kit.SetPad(pad);
      h.Step();
    }
    EXPECT_EQ(h.stage.task, c.task) << c.name;
    // Leaving the task clears push_window, but the same step still reads the pad. So a button held
    // for 11 steps opens a new count at 1, and both buttons in the 11th step set the done flag
    // although the task is already stroke.
    EXPECT_EQ(h.stage.push_window, c.push_window) << c.name;
    EXPECT_EQ(h.stage.task_done[TaskPush], c.push_done) << c.name;
  }
}

TEST(EventFinaleTest, DoneAfter90StepsAndFinished120StepsLater) {
  EventHarness h;
  h.Begin(TaskFinale);
  h.kit.PinSoundPlaying(h.stage.event_music, true);
  int done_at = 0;
  int calls = 0;
  bool finished = false;
  // The 90th step finds task_frames at 90, sets the flag and ends with success_frames at 1.
  // Another 119 steps bring that to 120, and the 210th finds it there, halts the music and returns
  // true.
  while (!finished && calls < 1000) {
    finished = h.Step();
    ++calls;
    if (done_at == 0 && h.stage.task_done[TaskFinale]) done_at = calls;
    if (!finished) {
      EXPECT_EQ(h.kit.Count("HaltSound"), 0) << calls;
    }
  }
  EXPECT_EQ(done_at, 90);
  EXPECT_EQ(calls, 210);
  EXPECT_EQ(h.kit.Count("HaltSound"), 1);
  EXPECT_EQ(h.stage.task_frames, 210) << "the finishing step skips the tail";
  EXPECT_EQ(h.stage.success_frames, 120);
}

// Replays compare these hashes, so every field that can change in play must
// move it; handles stay out, so a missing asset file does not break a replay.
TEST(EventHashTest, EveryFieldChangesTheHash) {
  // Array fields are changed in their last entry, so a hash that takes in the first entry alone
  // fails. The list is kept by hand: a new field needs its own line here, as this test cannot
  // notice one that was left out.
  const std::vector<std::pair<const char*, void (*)(EventStage&)>> changes = {
      {"task", [](EventStage& s) { s.task = TaskPush; }},
      {"task_frames", [](EventStage& s) { s.task_frames = 1; }},
      {"success_frames", [](EventStage& s) { s.success_frames = 1; }},
      {"task_done", [](EventStage& s) { s.task_done[3] = true; }},
      {"stroke_meter", [](EventStage& s) { s.stroke_meter = 1; }},
      {"stick_x", [](EventStage& s) { s.stick_x = 1; }},
      {"stick_y", [](EventStage& s) { s.stick_y = 1; }},
      {"stick_x_before", [](EventStage& s) { s.stick_x_before = 1; }},
      {"stick_y_before", [](EventStage& s) { s.stick_y_before = 1; }},
      {"praise_meter", [](EventStage& s) { s.praise_meter = 1; }},
      {"buttons_held", [](EventStage& s) { s.buttons_held[3] = true; }},
      {"buttons_held_before", [](EventStage& s) { s.buttons_held_before[3] = true; }},
      {"push_window", [](EventStage& s) { s.push_window = 1; }},
      {"cheer_alpha", [](EventStage& s) { s.cheer_alpha[15] = 1; }},
      {"next_cheer", [](EventStage& s) { s.next_cheer = 1; }},
  };
  auto hash_of = [](const EventStage& s) {
    StateHash hash;
    hash.Add(s);
    return hash.Value();
  };
  const EventStage fresh;
  for (const auto& [name, change] : changes) {
    EventStage changed;
    change(changed);
    EXPECT_NE(hash_of(changed), hash_of(fresh)) << name;
  }
}

// Plays the stage the way a player on a pad would and watches it run its chain.
TEST(EventPlayTest, CirclingPressingAndPushingFinishesTheStage) {
  // Quarter turns move the stick 1000 * sqrt(2), about 1414, per step. Against the division by
  // 1.003 that reaches 100000 in roughly 80 steps, well before the limit of 600.
  const int circle[][2] = {{1000, 0}, {0, 1000}, {-1000, 0}, {0, -1000}};
  EventHarness h;
  std::vector<EventTask> tasks = {h.stage.task};
  int steps = 0;
  bool finished = false;
  while (!finished && steps < 3000) {
    h.kit.SetStick(circle[steps % 4][0], circle[steps % 4][1]);
    PadBits pad = 0;
    // A held button scores once, so the four buttons are let go on every other step. A press of
    // all four adds 20.
    if (h.stage.task == TaskPraise && steps % 2 == 0) pad = 0xF0;
    if (h.stage.task == TaskPush) pad = 0xC000;
    h.kit.SetPad(pad);
    finished = h.Step();
    ++steps;
    // Tasks are noted when they change, so the exact list below also proves that no task fell back
    // to an earlier one.
    if (h.stage.task != tasks.back()) tasks.push_back(h.stage.task);
  }
  EXPECT_TRUE(finished);
  EXPECT_EQ(tasks, (std::vector<EventTask>{TaskStroke, TaskPraise, TaskPush, TaskFinale}));
  EXPECT_LT(steps, 600) << "well within the countdown";
}

}  // namespace
}  // namespace ostravik
