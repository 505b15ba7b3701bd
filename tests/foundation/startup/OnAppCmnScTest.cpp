/*
 * Checks that the saver component writes the game record when the application is paused, loses
 * focus or quits, and writes nothing on the way back. The fixture puts the component on a bare
 * scene object with an in-memory store, so a test changes the record, sends an application event
 * through the scene and counts the writes.
 */
#include "foundation/startup/OnAppCmnSc.h"

#include <gtest/gtest.h>

#include <memory>

#include "foundation/NetworkTime.h"
#include "platform/SaveStore.h"
#include "platform/engine/core/SceneObject.h"
#include "player/SaveData.h"
#include "support/EngineFixture.h"

namespace {

class OnAppCmnScTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        store = std::make_shared<tv::MemorySaveStore>();
        tv::SaveStore::SetCurrent(store);
        // The old record is dropped once the new store is in place, so the saver below is not
        // handed data from an earlier test.
        SaveData::Dispose();
        NetworkTime::Ins().Reset();
        obj = tv::SceneObject::Create("Main");
        saver = obj->AddComponent<OnAppCmnSc>();
        // The saver works through this pointer to the shared record, so a change made through
        // Ins() is what it writes.
        saver->gd = &SaveData::Ins();
    }
    void TearDown() override {
        // The scene goes first, while the record that the saver points to still exists. The record
        // and the store follow.
        EngineTest::TearDown();
        SaveData::Dispose();
        tv::SaveStore::SetCurrent(nullptr);
    }
    std::shared_ptr<tv::MemorySaveStore> store;
    tv::SceneObject* obj = nullptr;
    OnAppCmnSc* saver = nullptr;
};

TEST_F(OnAppCmnScTest, PauseAndQuitWriteTheRecordResumeDoesNot) {
    SaveData::Ins().diamond = 42;
    scene().ApplicationPause(true);
    // The count is asserted first, because the text check below means nothing without a write.
    ASSERT_EQ(store->writes(), 1u);
    EXPECT_NE(store->Get("save").find("\"diamond\": 42"), std::string::npos);

    SaveData::Ins().diamond = 43;
    scene().ApplicationPause(false);
    EXPECT_EQ(store->writes(), 1u);  // resume writes nothing

    scene().ApplicationQuit();
    ASSERT_EQ(store->writes(), 2u);
    EXPECT_NE(store->Get("save").find("\"diamond\": 43"), std::string::npos);
}

TEST_F(OnAppCmnScTest, FocusLossWritesTheRecordAndTheGameRunsOn) {
    SaveData::Ins().diamond = 7;
    scene().ApplicationFocus(false);
    ASSERT_EQ(store->writes(), 1u);
    EXPECT_NE(store->Get("save").find("\"diamond\": 7"), std::string::npos);
    // Losing focus saves like a pause does, but the clock must keep running.
    EXPECT_FALSE(clock().paused());
    scene().ApplicationFocus(true);
    EXPECT_EQ(store->writes(), 1u);
}

TEST_F(OnAppCmnScTest, NothingWrittenWhileSavingIsOff) {
    // The switch sits on the record, and it holds back the writes for pause, focus loss and quit
    // alike.
    SaveData::Ins().allowSave(false);
    scene().ApplicationPause(true);
    scene().ApplicationFocus(false);
    scene().ApplicationQuit();
    EXPECT_EQ(store->writes(), 0u);
}

TEST_F(OnAppCmnScTest, WithoutARecordNothingHappens) {
    // A null record is a permitted state: the events must pass without a write or a crash.
    saver->gd = nullptr;
    scene().ApplicationPause(true);
    scene().ApplicationQuit();
    EXPECT_EQ(store->writes(), 0u);
}

}  // namespace
