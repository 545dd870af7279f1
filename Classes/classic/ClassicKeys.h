#pragma once
// The classic run's keys in the shared key-value store, besides GameData's ("score",
// "highscore", ...). The run is resumable while "saved" is true and "fail" false.

// bool: a run was saved and can be resumed.
constexpr const char* kSavedKey = "saved";
// int: the stage index of the run, 0 for the first.
constexpr const char* kStageKey = "stage";
// string: the board text of the saved run (BoardString), "" when no board is playable.
constexpr const char* kBoardKey = "board";
// bool: the run's last stage was failed; the next entry starts a new run.
constexpr const char* kFailKey = "fail";
// int: the score the current stage began with; both continues go back to it.
constexpr const char* kStageInitScoreKey = "stageInitScore";
// bool: the run's record-break award was given, or is not due (a first run earns none).
constexpr const char* kNewHighScoreAwardedKey = "newHighScoreAwarded";
