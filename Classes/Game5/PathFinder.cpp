/*
 * Finds a walking route between two grid cells and lets a follower step along it. FindPath spreads
 * out from the start, and each opened cell remembers the neighbour it was reached from. Once the
 * target is opened, storePath follows those parents back and fills the slot's bank, which
 * ReadPathX and ReadPathY then index. The search arrays are shared by both slots and overwritten
 * by the next search, while bank, length and follower state are kept per slot. Callers must fill
 * walkability first.
 */
#include "Game5/PathFinder.h"

#include <cstdlib>
#include <utility>

char walkability[kPathGridSize][kPathGridSize];
int whichList[kPathGridSize + 1][kPathGridSize + 1];
int parentX[kPathGridSize + 1][kPathGridSize + 1];
int parentY[kPathGridSize + 1][kPathGridSize + 1];
int Gcost[kPathGridSize + 1][kPathGridSize + 1];
// Positions and item ids start at 1, and a cell gets at most one item per search, so the 10 x 10
// grid never needs an index beyond 100.
int openList[kPathGridSize * kPathGridSize + 2];
int openX[kPathGridSize * kPathGridSize + 2];
int openY[kPathGridSize * kPathGridSize + 2];
int Fcost[kPathGridSize * kPathGridSize + 2];
int Hcost[kPathGridSize * kPathGridSize + 2];
int onClosedList = kPathFirstMark;
int pathLength[kPathSlots];
int pathLocation[kPathSlots];
int pathStatus[kPathSlots];
int xPath[kPathSlots];
int yPath[kPathSlots];
int* pathBank[kPathSlots];

namespace {

void* systemResize(void* block, std::size_t bytes) {
    return std::realloc(block, bytes);
}

PathBankResize bankResize = systemResize;

bool onGrid(int x, int y) {
    return x >= 0 && x < kPathGridSize && y >= 0 && y < kPathGridSize;
}

bool validSlot(int slot) {
    return slot >= 0 && slot < kPathSlots;
}

int heapF(int position) {
    return Fcost[openList[position]];
}

// The gap left at position 1 by a pop sinks below children of equal F.
void siftDown(int count) {
    // Picks the smaller child: the right one is compared with whichever of parent and left child
    // won before. With F 40 in all three, v goes to 2u and then to 2u + 1, so ties sink to the
    // right. A count of 0 or 1 leaves at once.
    int v = 1;
    for (;;) {
        const int u = v;
        if (2 * u + 1 <= count) {
            if (heapF(u) >= heapF(2 * u))
                v = 2 * u;
            if (heapF(v) >= heapF(2 * u + 1))
                v = 2 * u + 1;
        } else if (2 * u <= count) {
            if (heapF(u) >= heapF(2 * u))
                v = 2 * u;
        }
        if (u == v)
            return;
        std::swap(openList[u], openList[v]);
    }
}

// A new item rises above parents of equal F.
void bubbleUpNew(int m) {
    while (m != 1 && heapF(m) <= heapF(m / 2)) {
        std::swap(openList[m], openList[m / 2]);
        m /= 2;
    }
}

// A re-costed item rises only above parents of strictly higher F.
void bubbleUpCheaper(int m) {
    while (m != 1 && heapF(m) < heapF(m / 2)) {
        std::swap(openList[m], openList[m / 2]);
        m /= 2;
    }
}

// Manhattan distance in step costs: from (2, 3) to (5, 1) it is 10 * (3 + 2) = 50. Without
// diagonal steps this never exceeds the real remaining cost.
int distanceCost(int a, int b, int targetX, int targetY) {
    return kPathStepCost * (std::abs(a - targetX) + std::abs(b - targetY));
}

// Parents walked back from the target; the target counts, the start does not.
int countSteps(int startX, int startY, int targetX, int targetY) {
    int x = targetX;
    int y = targetY;
    int steps = 0;
    while (x != startX || y != startY) {
        // The old x is still needed to look up parentY, so the new one waits in px.
        const int px = parentX[x][y];
        y = parentY[x][y];
        x = px;
        ++steps;
    }
    return steps;
}

// Writes the path into the slot's bank from its last pair backwards, so it reads from the first
// step to the target. False when the bank could not be resized (it keeps its old contents).
bool storePath(int slot, int startX, int startY, int targetX, int targetY) {
    const int steps = countSteps(startX, startY, targetX, targetY);
    // At least one step exists here, because FindPath returns early when start and target
    // coincide, so the requested size is never zero.
    void* resized = bankResize(pathBank[slot], static_cast<std::size_t>(steps) * 2 * sizeof(int));
    if (!resized)
        return false;
    // Stored only after success: a failed realloc leaves the old block valid, and the slot must go
    // on owning it.
    pathBank[slot] = static_cast<int*>(resized);
    pathLength[slot] = steps;
    int x = targetX;
    int y = targetY;
    // Starts one past the last pair: with 3 steps the target goes to indices 4 and 5, the first
    // step to 0 and 1.
    int position = steps * 2;
    while (x != startX || y != startY) {
        position -= 2;
        pathBank[slot][position] = x;
        pathBank[slot][position + 1] = y;
        const int px = parentX[x][y];
        y = parentY[x][y];
        x = px;
    }
    return true;
}

int readStep(int slot, int step, int offset) {
    if (!validSlot(slot) || step < 1 || step > pathLength[slot] || !pathBank[slot])
        return kPathNoStep;
    return pathBank[slot][step * 2 - 2 + offset];
}

}  // namespace

void setPathBankResize(PathBankResize resize) {
    bankResize = resize ? resize : systemResize;
}

void InitializePathfinder() {
    for (int slot = 0; slot < kPathSlots; ++slot) {
        // One int is enough as a placeholder, since storePath resizes the bank to fit and a length
        // of 0 keeps readers out of it.
        if (!pathBank[slot])
            pathBank[slot] = static_cast<int*>(std::malloc(sizeof(int)));
    }
}

void EndPathfinder() {
    for (int slot = 0; slot < kPathSlots; ++slot) {
        std::free(pathBank[slot]);
        pathBank[slot] = nullptr;
        // Makes every later step read fall outside the path.
        pathLength[slot] = 0;
    }
}

int FindPath(int slot, int startX, int startY, int targetX, int targetY) {
    if (!validSlot(slot) || !onGrid(startX, startY) || !onGrid(targetX, targetY))
        return kPathNone;
    // No search runs here; the answer depends on whether the slot's follower has already started
    // on a path.
    if (startX == targetX && startY == targetY)
        return pathLocation[slot] > 0 ? kPathFound : kPathNone;
    // Returns before the slot's length is reset, so the path found earlier stays readable.
    if (walkability[targetX][targetY] == kPathBlocked) {
        xPath[slot] = startX;
        yPath[slot] = startY;
        return kPathNone;
    }

    if (onClosedList > kPathMarkLimit) {
        for (auto& column : whichList) {
            for (int& mark : column)
                mark = 0;
        }
        onClosedList = kPathFirstMark;
    }
    // Both new marks exceed all older ones: after a search with 11 (open) and 12 (closed), the
    // next uses 13 and 14, so old entries count as unvisited.
    onClosedList += 2;
    const int onOpenList = onClosedList - 1;

    // Reset before searching, so a failed search leaves an empty path.
    pathLength[slot] = 0;
    pathLocation[slot] = 0;
    // The start's walkability is never tested, so a ball may stand on its own blocked cell.
    Gcost[startX][startY] = 0;
    int count = 1;
    openList[1] = 1;
    openX[1] = startX;
    openY[1] = startY;
    int lastItemId = 0;  // the start's item is popped before any new one is made

    bool found = false;
    while (!found) {
        if (count == 0)
            return kPathNone;
        const int px = openX[openList[1]];
        const int py = openY[openList[1]];
        whichList[px][py] = onClosedList;
        // The last item fills the root's gap, then sinks to its place.
        openList[1] = openList[count];
        --count;
        siftDown(count);

        for (int b = py - 1; b <= py + 1; ++b) {
            for (int a = px - 1; a <= px + 1; ++a) {
                // The popped cell itself is skipped because it was just closed; the last condition
                // rules out diagonals.
                if (!onGrid(a, b) || whichList[a][b] == onClosedList ||
                    walkability[a][b] == kPathBlocked || (a != px && b != py)) {
                    continue;
                }
                const int g = Gcost[px][py] + kPathStepCost;
                if (whichList[a][b] != onOpenList) {
                    const int id = ++lastItemId;
                    const int m = count + 1;
                    openList[m] = id;
                    openX[id] = a;
                    openY[id] = b;
                    Gcost[a][b] = g;
                    // Kept per item, so a cheaper route later only has to replace G in the sum.
                    Hcost[id] = distanceCost(a, b, targetX, targetY);
                    Fcost[id] = g + Hcost[id];
                    parentX[a][b] = px;
                    parentY[a][b] = py;
                    bubbleUpNew(m);
                    ++count;
                    whichList[a][b] = onOpenList;
                } else if (g < Gcost[a][b]) {
                    parentX[a][b] = px;
                    parentY[a][b] = py;
                    Gcost[a][b] = g;
                    // Items do not know their heap position, so the cell's item is searched for.
                    for (int position = 1; position <= count; ++position) {
                        const int id = openList[position];
                        if (openX[id] == a && openY[id] == b) {
                            Fcost[id] = g + Hcost[id];
                            bubbleUpCheaper(position);
                            break;
                        }
                    }
                }
            }
        }
        // Stopping here still gives a shortest path: the cell that opened the target is one step
        // away, so its F equals the finished path's cost, and it was the lowest in the heap.
        found = whichList[targetX][targetY] == onOpenList;
    }

    if (!storePath(slot, startX, startY, targetX, targetY))
        return kPathNone;
    ReadPath(slot, startX, startY, 1);
    return kPathFound;
}

void ReadPath(int slot, int currentX, int currentY, int closeness) {
    if (!validSlot(slot))
        return;
    // Without an active follower, the heading is simply the current position.
    if (pathStatus[slot] != 1) {
        xPath[slot] = currentX;
        yPath[slot] = currentY;
        return;
    }
    const auto near = [&] {
        return std::abs(currentX - xPath[slot]) < closeness &&
               std::abs(currentY - yPath[slot]) < closeness;
    };
    // Step 0 advances unconditionally, because the follower is not yet heading for a cell of the
    // path.
    if (pathLocation[slot] < pathLength[slot] && (pathLocation[slot] == 0 || near()))
        ++pathLocation[slot];
    xPath[slot] = ReadPathX(slot, pathLocation[slot]);
    yPath[slot] = ReadPathY(slot, pathLocation[slot]);
    // near() now tests the cell just loaded above, so following ends only at the last step.
    if (pathLocation[slot] == pathLength[slot] && near())
        pathStatus[slot] = 0;
}

int ReadPathX(int slot, int step) {
    return readStep(slot, step, 0);
}

int ReadPathY(int slot, int step) {
    return readStep(slot, step, 1);
}
