// A writer process is killed with SIGKILL at a random moment; every value whose set it had
// reported as returned must be in the store afterwards, every batch must be there whole or not
// at all, and the store must open cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <random>
#include <string>

#include "StoreTestSupport.h"

using engine::KeyValueStore;
using store_test::StoreTest;

namespace {

enum class Family { Int, String, Bool };
constexpr int kFamilies = 3;
constexpr int kSlots = 25;  // keys per family
constexpr int kWritesPerRound = kFamilies * kSlots;

// Write number i of the writer's endless sequence: each key is written again every round, with a
// value that tells which write it came from.
struct PlannedWrite {
    Family family;
    std::string key;
    int number = 0;
    std::string text;
    bool flag = false;
};

PlannedWrite plannedWrite(int i) {
    PlannedWrite w;
    w.family = static_cast<Family>(i % kFamilies);
    int slot = (i / kFamilies) % kSlots;
    static const char* prefixes[] = {"int-", "str-", "bool-"};
    w.key = prefixes[i % kFamilies] + std::to_string(slot);
    w.number = i;
    // Lengths vary so that rows move between pages and the log grows unevenly.
    w.text = "text-" + std::to_string(i) + std::string(static_cast<std::size_t>(i % 300), 'x');
    w.flag = (i / kWritesPerRound) % 2 == 1;
    return w;
}

bool apply(KeyValueStore& store, int i) {
    const PlannedWrite w = plannedWrite(i);
    switch (w.family) {
        case Family::Int:
            return store.setInt(w.key, w.number);
        case Family::String:
            return store.setString(w.key, w.text);
        case Family::Bool:
            return store.setBool(w.key, w.flag);
    }
    return false;
}

bool holds(KeyValueStore& store, const PlannedWrite& w) {
    switch (w.family) {
        case Family::Int:
            return store.getInt(w.key, -1) == w.number;
        case Family::String:
            return store.getString(w.key, "") == w.text;
        case Family::Bool:
            return store.has(w.key) && store.getBool(w.key, !w.flag) == w.flag;
    }
    return false;
}

using WriteOne = std::function<bool(KeyValueStore&, int)>;

// The child: runs `writeOne(store, i)` for i = 0, 1, 2, ... forever, reporting each i through the
// pipe once it has returned true, and flushing after every `flushEvery` writes (so that some kills
// land inside a checkpoint). Never returns.
[[noreturn]] void runWriter(const std::string& path, int reportFd, const WriteOne& writeOne,
                            int flushEvery) {
    engine::setLogEcho(false);
    if (!KeyValueStore::open(path))
        _exit(3);
    auto& store = KeyValueStore::instance();
    for (int i = 0;; ++i) {
        if (!writeOne(store, i))
            _exit(4);
        if (i % flushEvery == flushEvery - 1)
            store.flush();
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i))
            _exit(5);
    }
}

// Starts a writer on `path`, kills it with SIGKILL once it has reported `killAfter` writes, and
// returns how many it reported: writes 0 .. result-1 had returned, write `result` may have
// landed too.
int writeUntilKilled(const std::string& path, int killAfter, const WriteOne& writeOne,
                     int flushEvery) {
    KeyValueStore::close();  // the child must not inherit an open connection
    int pipeFds[2];
    EXPECT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    EXPECT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        runWriter(path, pipeFds[1], writeOne, flushEvery);
    }
    close(pipeFds[1]);

    // Reports arrive in order, so the committed writes are a prefix 0 .. reported-1.
    int reported = 0;
    bool killed = false;
    int index = 0;
    while (read(pipeFds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
        EXPECT_EQ(index, reported);
        ++reported;
        if (!killed && reported >= killAfter) {
            kill(child, SIGKILL);
            killed = true;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself with status " << status << " after " << reported
        << " writes";
    return reported;
}

// Save number i of a game: several keys that belong together, one of them a long text whose
// length changes, so that a save spans several pages of the file.
struct Save {
    int number;
    std::string board;
};

Save save(int i) {
    std::string board;
    for (int cell = 0; cell < 100 + (i * 37) % 1900; ++cell)
        board += std::to_string((cell * 7 + i) % 5) + ",";
    return {i, board};
}

bool writeSave(KeyValueStore& store, int i) {
    const Save s = save(i);
    return store.batch([&] {
        store.setInt("stage", s.number);
        store.setString("board", s.board);
        store.setInt("score", s.number * 7);
        store.setBool("odd", s.number % 2 == 1);
        if (s.number % 3 == 0)
            store.remove("bonus");
        else
            store.setInt("bonus", s.number);
    });
}

// The save whose stage the store holds, with every other key checked against it: -1 when no save
// is there at all.
int wholeSave(KeyValueStore& store) {
    if (!store.has("stage")) {
        for (const char* key : {"board", "score", "odd", "bonus"})
            EXPECT_FALSE(store.has(key)) << key << " without a stage";
        return -1;
    }
    const Save s = save(store.getInt("stage", -1));
    SCOPED_TRACE("save " + std::to_string(s.number));
    EXPECT_EQ(store.getString("board", ""), s.board);
    EXPECT_EQ(store.getInt("score", -1), s.number * 7);
    EXPECT_EQ(store.getBool("odd", s.number % 2 == 0), s.number % 2 == 1);
    EXPECT_EQ(store.has("bonus"), s.number % 3 != 0);
    if (s.number % 3 != 0) {
        EXPECT_EQ(store.getInt("bonus", -1), s.number);
    }
    return s.number;
}

}  // namespace

TEST_F(StoreTest, WritesReportedAsCommittedSurviveAKillAtARandomMoment) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    constexpr int kRounds = 4;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::string path = dir_.file("killed-" + std::to_string(round) + ".sqlite");
        const int killAfter = std::uniform_int_distribution<int>(1, 4000)(random);

        const int reported = writeUntilKilled(path, killAfter, apply, 64);
        if (HasFailure())
            return;

        engine::clearLogRecords();
        ASSERT_TRUE(KeyValueStore::open(path));
        EXPECT_TRUE(engine::logRecords().empty()) << engine::logRecords()[0].text;

        // Each key must hold its last reported write, or else the one write that may have
        // committed after the last report (index `reported`).
        const PlannedWrite inFlight = plannedWrite(reported);
        for (int first = 0; first < kWritesPerRound; ++first) {
            int last = -1;
            for (int i = first; i < reported; i += kWritesPerRound)
                last = i;
            const PlannedWrite probe = plannedWrite(first);
            bool inFlightHere = inFlight.key == probe.key;
            if (inFlightHere && holds(store(), inFlight))
                continue;
            if (last < 0) {
                EXPECT_FALSE(store().has(probe.key)) << probe.key << " was never written";
            } else {
                EXPECT_TRUE(holds(store(), plannedWrite(last)))
                    << probe.key << " lost write " << last << " of " << reported;
            }
        }
    }
}

TEST_F(StoreTest, ABatchSurvivesAKillWholeOrNotAtAll) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // A checkpoint syncs the disk and takes long: rare enough here that most kills land among
    // the writes of a save, where a torn save would show.
    constexpr int kRounds = 32;
    constexpr int kFlushEvery = 500;

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::string path = dir_.file("saves-" + std::to_string(round) + ".sqlite");
        const int killAfter = std::uniform_int_distribution<int>(1, 800)(random);
        const int reported = writeUntilKilled(path, killAfter, writeSave, kFlushEvery);
        if (HasFailure())
            return;

        engine::clearLogRecords();
        ASSERT_TRUE(KeyValueStore::open(path));
        EXPECT_TRUE(engine::logRecords().empty()) << engine::logRecords()[0].text;
        const int found = wholeSave(store());
        EXPECT_TRUE(found == reported - 1 || found == reported)
            << "save " << found << " after " << reported << " reported saves";
    }
}
