/*
 * Checks that the version label is filled when the component starts, not when it is added: the
 * placeholder stays until one Tick, and then the text is "v" and the app version.
 */
#include "foundation/startup/VerTxtSc.h"

#include <gtest/gtest.h>

#include "platform/engine/core/AppInfo.h"
#include "platform/engine/core/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

class VerTxtScTest : public EngineTest {};

TEST_F(VerTxtScTest, TheLabelReadsVAndTheVersion) {
    tv::SceneObject* o = tv::SceneObject::Create("verTxt", scene().canvas());
    tv::Text* t = o->AddComponent<tv::Text>();
    t->text("?");
    o->AddComponent<VerTxtSc>();
    EXPECT_EQ(t->text(), "?");  // set when it starts
    scene().Tick(1.0 / 60);
    EXPECT_FALSE(tv::AppVersion().empty());
    EXPECT_EQ(t->text(), "v" + tv::AppVersion());
}

}  // namespace
