// The fixture of the map's tests: a signed-in parent's account with its child "سارة", made
// afresh for each test.
#pragma once

#include "accounts/account.h"
#include "support/engine_fixture.h"

namespace rubo_test {

class MapChildTest : public EngineTest {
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
};

}  // namespace rubo_test
