/*
 * Drives a text field with simulated taps and with calls on the shared TextInput singleton, while
 * a fake host counts the start and stop requests it receives. A tap gives a field the focus; text
 * sent to the singleton then reaches the focused field, which reports changes through the
 * fixture's event list. The singleton outlives each test, so the host is attached in set-up and
 * detached in tear-down.
 */
#include <vector>

#include "UiTestSupport.h"
#include "platform/TextInput.h"
#include "scene/DrawNode.h"
#include "ui/TextField.h"

using namespace ax;
using namespace ax::ui;
using ui_test::UiTest;

namespace {

// Stands in for the desktop host's SDL text input.
struct FakeHost : TextInput::Host {
    int starts = 0, stops = 0;
    Rect area;
    void startTextInput(const Rect& r) override {
        ++starts;
        area = r;
    }
    void stopTextInput() override { ++stops; }
};

using Ev = TextField::EventType;

class TextFieldTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        TextInput::getInstance()->setHost(&host);
        field = TextField::create("Your name", "Arial", 24);
        field->setContentSize(Size(300, 40));
        field->setPosition(400, 300);  // spans 250..550 x 280..320
        field->addEventListener([this](Ref*, Ev e) { events.push_back(e); });
        scene_->addChild(field);
    }
    // The host is a member of this fixture, so the singleton has to drop its pointer before the
    // fixture is destroyed.
    void TearDown() override {
        TextInput::getInstance()->setHost(nullptr);
        UiTest::TearDown();
    }
    TextInput* ime() { return TextInput::getInstance(); }

    FakeHost host;
    // Not retained here: the scene keeps it alive, so the pointer must not be used after
    // removeFromParent.
    TextField* field = nullptr;
    std::vector<Ev> events;
};

TEST_F(TextFieldTest, TapFocusesTypingEditsReturnLeaves) {
    EXPECT_EQ(field->getDisplayedText(), "Your name");
    tap(300, 300);
    EXPECT_TRUE(field->getAttachWithIME());
    EXPECT_EQ(ime()->getFocused(), field);
    EXPECT_EQ(host.starts, 1);
    EXPECT_EQ(host.area, Rect(250, 280, 300, 40));
    EXPECT_TRUE(field->getCaret()->isVisible());

    ime()->insertText("ab");
    ime()->insertText("中");
    EXPECT_EQ(field->getString(), "ab中");
    EXPECT_EQ(field->getStringLength(), 3u);
    ime()->deleteBackward();  // removes a whole character, not a byte
    EXPECT_EQ(field->getString(), "ab");
    // The line break acts as Return: the text before it is inserted, the focus is given up and the
    // rest is dropped.
    ime()->insertText("c\nignored");
    EXPECT_EQ(field->getString(), "abc");
    EXPECT_FALSE(field->getAttachWithIME());
    EXPECT_FALSE(field->getCaret()->isVisible());
    EXPECT_EQ(host.stops, 1);
    ime()->insertText("x");  // nobody has the focus
    EXPECT_EQ(field->getString(), "abc");
    // One event per insertText call, not per character: "ab" counts once, and the unfocused "x"
    // leaves no entry.
    EXPECT_EQ(events, (std::vector<Ev>{Ev::ATTACH_WITH_IME, Ev::INSERT_TEXT, Ev::INSERT_TEXT,
                                       Ev::DELETE_BACKWARD, Ev::INSERT_TEXT, Ev::DETACH_WITH_IME}));
}

TEST_F(TextFieldTest, MaxLengthPasswordAndComposition) {
    field->setMaxLengthEnabled(true);
    field->setMaxLength(4);
    field->setString("abcdef");
    EXPECT_EQ(field->getString(), "abcd");
    field->setString("ab");
    field->attachWithIME();
    // The limit counts characters, not bytes: two are stored, so two of the three new ones fit.
    ime()->insertText("中文字");
    EXPECT_EQ(field->getString(), "ab中文");

    ime()->deleteBackward();
    // Three stored plus two composing make five characters on display, so the limit of 4 does not
    // cut a composition.
    ime()->setCompositionText("zh");
    EXPECT_EQ(field->getDisplayedText(), "ab中zh");
    EXPECT_EQ(field->getCompositionText(), "zh");
    ime()->insertText("文");  // committing replaces the composition
    EXPECT_EQ(field->getDisplayedText(), "ab中文");

    field->setPasswordEnabled(true);
    EXPECT_EQ(field->getDisplayedText(), "****");
    field->setPasswordStyleText("•");
    ime()->deleteBackward();
    ime()->setCompositionText("x");
    EXPECT_EQ(field->getDisplayedText(), "••••");  // the composition is masked too
    EXPECT_EQ(field->getString(), "ab中");
}

TEST_F(TextFieldTest, FocusMovesBetweenFieldsAndEndsOnOutsideTouchOrRemoval) {
    TextField* other = TextField::create("", "Arial", 24);
    other->setContentSize(Size(300, 40));
    other->setPosition(400, 500);
    scene_->addChild(other);
    tap(300, 300);
    tap(300, 500);
    EXPECT_FALSE(field->getAttachWithIME());
    EXPECT_TRUE(other->getAttachWithIME());
    EXPECT_EQ(ime()->getFocused(), other);
    tap(900, 900);  // outside both
    EXPECT_FALSE(other->getAttachWithIME());
    EXPECT_EQ(ime()->getFocused(), nullptr);

    tap(300, 300);
    field->removeFromParent();  // destroyed while focused: the host must forget it
    frame();
    EXPECT_EQ(ime()->getFocused(), nullptr);
    // There is no expectation here: the step passes if the call returns without touching the
    // destroyed field.
    ime()->insertText("safe");
}

}  // namespace
