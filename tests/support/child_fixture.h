// A scene test with a parent signed in and a child ("سارة") in memory, reset around each test,
// that opens a scene under a fresh name each time so a reopening builds it anew.
#pragma once

#include <string>

#include "accounts/account.h"
#include "support/engine_fixture.h"

namespace rubo_test {

class ChildTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        rubo::Account::ResetInstance();
        rubo::Account::GetInstance().accountID = "parent@mailcom";
        rubo::Account::GetInstance().user.name = "سارة";
    }
    void TearDown() override {
        rubo::Account::ResetInstance();
        EngineTest::TearDown();
    }
    rubo::User& child() { return rubo::Account::GetInstance().user; }
    // Opens a scene built by `builder`, named `prefix` and the count of openings so far.
    void OpenScene(const std::string& prefix, engine::SceneBuilder builder) {
        LoadTestScene(driver, prefix + std::to_string(++openings_), std::move(builder));
    }

private:
    int openings_ = 0;
};

}  // namespace rubo_test
