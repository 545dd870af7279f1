// Fuzz entry for the readers of the saved runs, which read whatever the store holds: the classic
// board, the lines board, and the block map and piece texts. One input is fed to all four. Each
// result must lie in its range, and what the matching writer makes of it must read back to the
// same result. Built with libFuzzer (scripts/fuzz) and, without it, replayed over the committed
// corpus by the normal test run (fuzz_corpus_replay.cpp).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Game1010/BlockSaveText.h"
#include "Game5/BoardText.h"
#include "classic/BoardString.h"

namespace {

void require(bool condition) {
    if (!condition)
        std::abort();
}

void classicBoard(const std::string& text) {
    const BoardCells cells = boardFromString(text);
    for (int cell : cells)
        require(cell == kCellEmpty || (cell >= 0 && cell < kNumGemColours));
    require(boardFromString(boardToString(cells)) == cells);
}

void linesBoard(const std::string& text) {
    const std::vector<int> tokens = boardTextTokens(text);
    require(static_cast<int>(tokens.size()) <= kBoardTextTokens);
    GemTypeGrid grid = emptyGemTypeGrid();
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        const GemPoint cell = gemPointOfCode(i);
        grid[cell.x][cell.y] = tokens[i];
    }
    const std::vector<int> again = boardTextTokens(boardText(grid));
    require(static_cast<int>(again.size()) == kBoardTextTokens);
    for (int i = 0; i < kBoardTextTokens; ++i) {
        const GemPoint cell = gemPointOfCode(i);
        require(again[i] == grid[cell.x][cell.y]);
    }
}

void blockMap(const std::string& text) {
    const std::optional<GridColors> colors = parseBlockMapText(text);
    require(colors.has_value() == (text.size() == static_cast<std::size_t>(kGridCellCount)));
    if (!colors)
        return;
    for (int color : *colors)
        require(color == kNoSquare || isBlockColorIndex(color));
    require(parseBlockMapText(blockMapText(*colors)) == colors);
}

void blockPiece(const std::string& text) {
    const std::optional<SavedPiece> piece = parseBlockPieceText(text);
    if (!piece)
        return;
    require(isBlockShapeIndex(piece->shapeIndex) && isBlockColorIndex(piece->colorIndex));
    const std::optional<SavedPiece> again =
        parseBlockPieceText(blockPieceText(piece->shapeIndex, piece->colorIndex));
    require(again && again->shapeIndex == piece->shapeIndex &&
            again->colorIndex == piece->colorIndex);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    classicBoard(text);
    linesBoard(text);
    blockMap(text);
    blockPiece(text);
    return 0;
}
