// A writer process is killed with SIGKILL at a random moment; every value whose set it had
// reported as returned must be in the store afterwards, and the store must open cleanly.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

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

bool apply(KeyValueStore& store, const PlannedWrite& w) {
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

// The child: writes forever, reporting each write's index through the pipe once its set has
// returned. Never returns.
[[noreturn]] void runWriter(const std::string& path, int reportFd) {
    engine::setLogEcho(false);
    if (!KeyValueStore::open(path))
        _exit(3);
    auto& store = KeyValueStore::instance();
    for (int i = 0;; ++i) {
        if (!apply(store, plannedWrite(i)))
            _exit(4);
        if (i % 64 == 63)
            store.flush();  // so that some kills land inside a checkpoint
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i))
            _exit(5);
    }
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

        KeyValueStore::close();  // the child must not inherit an open connection
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(pipeFds[0]);
            runWriter(path, pipeFds[1]);
        }
        close(pipeFds[1]);

        // Reports arrive in order, so the committed writes are a prefix 0 .. reported-1.
        int reported = 0;
        bool killed = false;
        int index = 0;
        while (read(pipeFds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
            ASSERT_EQ(index, reported);
            ++reported;
            if (!killed && reported >= killAfter) {
                kill(child, SIGKILL);
                killed = true;
            }
        }
        close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer stopped by itself with status " << status << " after " << reported
            << " writes";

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
