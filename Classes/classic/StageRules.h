#pragma once
// Score targets and the end-of-stage bonus of the classic mode.

// The score a stage (0-based) must reach: 1000, 3000, 6000, 8000, 10000, 13000, 15000, 17000,
// 20000 for stages 0 .. 8, then 4000 * s - 12000 (24000 for stage 9). Beyond what an int holds
// it stays at the largest int; a negative index (damaged store) counts as stage 0.
int getStageTarget(int stage);

// Bonus for the stars left when a stage ends: max(0, 2000 - 20 * left^2).
int stageBonus(int leftStars);

// Points for removing a group of n stars: 5 * n^2.
int groupScore(int stars);
