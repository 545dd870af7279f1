#pragma once
// The lines mode's path search: can a ball walk from its cell to an empty cell, one cell at a
// time up, down, left or right through walkable cells, and along which cells?
//
// An A* search over a 10 x 10 grid, as free functions over file-scope arrays. The open list is a
// binary heap of item ids (the costs travel with the id; only ids move in the heap), and cells
// carry generation marks instead of being cleared before each search: a search adds 2 to
// `onClosedList`, its closed mark, and uses `onClosedList` - 1 as its open mark; past 1,000,000
// the marks are cleared and start again at 10. A search allocates nothing but the resize of its
// slot's bank.
//
// The tie rules decide which of several equally short paths comes out, and the ball visibly
// walks that one: a new heap item rises above items of equal F, a popped gap sinks below them,
// and a cheaper G re-sorts an item only when its F drops strictly below its parent's. Neighbours
// are examined down, left, right, up. The target counts as reached when it is first opened.
//
// Two independent slots (0 and 1) keep their own path; the lines mode uses slot 1. Cell
// coordinates: x is the column (0 = left), y the row (0 = bottom). Main thread only, not
// re-entrant. Plain code: no engine types.
#include <cstddef>

constexpr int kPathGridSize = 10;
constexpr int kPathSlots = 2;
constexpr char kPathBlocked = 1;  // a `walkability` entry; any other value is walkable
constexpr int kPathFound = 1;     // FindPath results
constexpr int kPathNone = 2;
constexpr int kPathStepCost = 10;
// What ReadPathX/ReadPathY give for a step outside 1 .. pathLength: no cell has it, so a
// follower handed it has not started on a path.
constexpr int kPathNoStep = -1;
// Once `onClosedList` is above this, the next search clears the marks and restarts at 10.
constexpr int kPathMarkLimit = 1000000;
constexpr int kPathFirstMark = 10;

// Indexed [x][y]; written by the user before a search.
extern char walkability[kPathGridSize][kPathGridSize];
// Working state of the latest search, indexed [x][y]; only [0..9][0..9] is used.
extern int whichList[kPathGridSize + 1][kPathGridSize + 1];
extern int parentX[kPathGridSize + 1][kPathGridSize + 1];
extern int parentY[kPathGridSize + 1][kPathGridSize + 1];
extern int Gcost[kPathGridSize + 1][kPathGridSize + 1];
// The heap holds item ids at positions 1 .. count; the other four are indexed by item id.
extern int openList[kPathGridSize * kPathGridSize + 2];
extern int openX[kPathGridSize * kPathGridSize + 2];
extern int openY[kPathGridSize * kPathGridSize + 2];
extern int Fcost[kPathGridSize * kPathGridSize + 2];
extern int Hcost[kPathGridSize * kPathGridSize + 2];
extern int onClosedList;
// Per slot: steps of the last found path, a follower's step (0 = not started), 1 while the
// slot's user follows the path (only the user sets it), and the cell the follower heads for.
extern int pathLength[kPathSlots];
extern int pathLocation[kPathSlots];
extern int pathStatus[kPathSlots];
extern int xPath[kPathSlots];
extern int yPath[kPathSlots];
// Per slot, owned by this module: 2 x pathLength integers, the (x, y) pairs from the first step
// after the start to the target. Step k (1-based) is at 2k - 2 and 2k - 1.
extern int* pathBank[kPathSlots];

// Gives each slot a bank. Calling it again keeps the banks (and their paths) as they are, so
// every lines scene may call it while another one still searches.
void InitializePathfinder();
// Frees both banks.
void EndPathfinder();
// kPathFound (the path is in the slot's bank) or kPathNone. A start or target outside the grid,
// or a slot other than 0 and 1, is no path and changes nothing. When the slot's bank cannot be
// resized, the bank keeps its old contents and the result is kPathNone.
int FindPath(int slot, int startX, int startY, int targetX, int targetY);
// Advances a follower of the slot's path standing at (currentX, currentY); `closeness` is how
// near (in both coordinates) counts as having reached a cell.
void ReadPath(int slot, int currentX, int currentY, int closeness);
// The x or y of step k (1-based) of the slot's path; kPathNoStep outside 1 .. pathLength.
int ReadPathX(int slot, int step);
int ReadPathY(int slot, int step);

// How the bank is resized (the C library's realloc by default); tests replace it to see a
// failed resize.
using PathBankResize = void* (*)(void* block, std::size_t bytes);
void setPathBankResize(PathBankResize resize);
