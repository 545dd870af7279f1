#pragma once
// Shared by the key-value store tests: a fixture that gives each test its own folder and leaves
// the process-wide store closed and the log clean afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "TempDir.h"
#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"

namespace store_test {

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::KeyValueStore::close();
        engine::clearLogRecords();
    }
    void TearDown() override {
        engine::KeyValueStore::close();
        engine::clearLogRecords();
    }

    engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }
    std::string storePath() const { return dir_.file("store.sqlite"); }
    // Closes and reopens the store on `path`, as a new run of the game would.
    void reopen(const std::string& path) {
        engine::KeyValueStore::close();
        ASSERT_TRUE(engine::KeyValueStore::open(path));
    }

    testing_support::TempDir dir_;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace store_test
