// The URL assistant and the sound preview of the Tag assistant.
#include <QMouseEvent>
#include <QWindow>
#include <QTest>
#include <fstream>

#include "tagassist/TagAssistantFixture.h"

using UrlAssistant = TagAssistantFixture;
using SoundPreview = TagAssistantFixture;

namespace {

// Picks a scheme with the mouse, as a user clicks into the list.
void pickScheme(TForm12& f, const char* scheme) {
    // value(0) gives null when nothing matches, where reading the first entry of an empty list
    // would fail.
    QListWidgetItem* item = f.ListBox1->findItems(scheme, Qt::MatchExactly).value(0);
    // A failed assertion leaves just this helper; the test that called it goes on.
    ASSERT_NE(item, nullptr) << scheme;
    QRect r = f.ListBox1->visualItemRect(item);
    // A release without a press does not select a row, so the row is made current first.
    f.ListBox1->setCurrentItem(item);
    // The event goes to the viewport because the item's rectangle is given in its coordinates.
    QTest::mouseRelease(f.ListBox1->viewport(), Qt::LeftButton, {}, r.center());
}

}  // namespace

TEST_F(UrlAssistant, BuildsTheAddressOnEveryChange) {
    struct Case {
        const char* scheme;
        const char* server;
        const char* port;
        const char* file;
        const char* anchor;
        const char* url;
        bool serverEnabled;
    };
    // The port follows a colon and the anchor a "#", and both signs are left out when the field is
    // empty. A file gets a slash in front unless it has one: "a/b.htm" becomes "/a/b.htm",
    // "/home/ich/a.htm" stays. "Keine" drops server and port from the address.
    const Case cases[] = {
        {"http://", "www.x.de", "8080", "a/b.htm", "oben", "http://www.x.de:8080/a/b.htm#oben",
         true},
        {"Keine", "www.x.de", "8080", "seite.htm", "oben", "/seite.htm#oben", false},
        {"mailto:", "ich@x.de", "", "", "", "mailto:ich@x.de", true},
        {"ftp://", "", "", "", "", "ftp://", true},
        {"file://", "", "", "/home/ich/a.htm", "", "file:///home/ich/a.htm", true},
    };
    Form12->EnsureBuilt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        pickScheme(*Form12, c.scheme);
        EXPECT_EQ(Form12->Edit2->isEnabled(), c.serverEnabled);
        EXPECT_EQ(Form12->Edit3->isEnabled(), c.serverEnabled);
        EXPECT_EQ(Form12->Label2->isEnabled(), c.serverEnabled);
        EXPECT_EQ(Form12->Label3->isEnabled(), c.serverEnabled);
        Form12->Edit2->setText(c.server);
        Form12->Edit3->setText(c.port);
        Form12->Edit4->setText(c.file);
        // Text typed into the address itself is replaced as soon as one of the parts changes.
        Form12->ComboBox1->setText("getippt");
        // A line edit reports a change only when its text differs. The extra letter makes the next
        // line a real change, even when the anchor is empty in two cases running.
        Form12->Edit5->setText(QString(c.anchor) + "x");
        Form12->Edit5->setText(c.anchor);
        EXPECT_EQ(Form12->ComboBox1->currentText(), c.url);
        EXPECT_EQ(Form12->Edit2->text(), c.server) << "a disabled field keeps its text";
    }
}

TEST_F(UrlAssistant, OkHandsTheUrlToTheLinkPageAndKeepsAHistory) {
    showAssistant();
    openPage(3);
    Form11->Edit11->setText("Text");
    const char* typed = "http://www.beispiel.de";
    for (int i = 0; i < 2; ++i) {
        // The answer is set before the click because the dialog runs inside it; this function acts
        // in place of the user.
        fake.answerModal([typed](QDialog& d) {
            auto& f = static_cast<TForm12&>(d);
            EXPECT_EQ(f.ListBox1->currentItem()->text(), "http://");
            EXPECT_EQ(f.ComboBox1->currentText(), "http://");
            f.ComboBox1->setText(typed);
            f.Button1->click();
        });
        Form11->SpeedButton14->click();
        EXPECT_EQ(Form11->ComboBox21->currentText(), typed);
    }
    EXPECT_EQ(Form12->ComboBox1->Items(), (QStringList{typed, typed}));
    // Abbruch hands nothing over; the fields stay for the next use.
    fake.answerModal([](QDialog& d) {
        auto& f = static_cast<TForm12&>(d);
        f.Edit2->setText("anders.de");
        f.Button2->click();
    });
    // This text differs from the typed address and from what the dialog holds, so a cancel that
    // still handed something over would show.
    Form11->ComboBox21->setEditText("bleibt");
    Form11->SpeedButton14->click();
    EXPECT_EQ(Form11->ComboBox21->currentText(), "bleibt");
    EXPECT_EQ(Form12->Edit2->text(), "anders.de");
    // A cancelled address does not enter the history either, so the count stays at two.
    EXPECT_EQ(Form12->ComboBox1->count(), 2);
}

TEST_F(UrlAssistant, BrowsedFileGoesInWithForwardSlashes) {
    Form12->EnsureBuilt();
    pickScheme(*Form12, "file://");
    Form12->Edit2->setText("");
    fake.answerFile("C:\\Seiten\\index.htm");
    Form12->SpeedButton1->click();
    EXPECT_EQ(fake.fileDialogs.back().title, "Dateien suchen");
    EXPECT_EQ(fake.fileDialogs.back().filter, "Alle Dateien (*-*)|*.*");
    EXPECT_EQ(Form12->Edit4->text(), "C:/Seiten/index.htm");
    EXPECT_EQ(Form12->ComboBox1->currentText(), "file:///C:/Seiten/index.htm");
    fake.cancelFile();
    Form12->SpeedButton1->click();
    EXPECT_EQ(Form12->Edit4->text(), "C:/Seiten/index.htm");
}

TEST_F(SoundPreview, ThePlayerShowsWhileTheMusicFileExists) {
    { std::ofstream(dir.file("musik.wav")) << "RIFF"; }
    showAssistant();
    openPage(7);
    EXPECT_FALSE(fake.mediaPlayerMade()) << "no player before a sound is previewed";
    struct Step {
        QString typed;
        bool visible;
    };
    // Both ways to write the existing file lead to the same full path in the player. The empty
    // text comes last, so that a player already open has to be stopped and hidden.
    const Step steps[] = {
        {"fehlt.wav", false},
        {"musik.wav", true},  // relative to the current folder
        {path("musik.wav"), true},
        {"", false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.typed.toStdString());
        Form11->Edit40->setFocus();
        Form11->Edit40->setText(s.typed);
        // The preview is brought up to date when a key is released; the End key does so without
        // changing the text.
        QTest::keyRelease(Form11->Edit40, Qt::Key_End);
        EXPECT_EQ(Form11->MediaPlayer1->isVisibleTo(Form11), s.visible);
        EXPECT_EQ(Form11->MediaPlayer1->FileName(), s.visible ? path("musik.wav") : QString());
    }
    FakeMediaPlayer& player = fake.mediaPlayer();
    // The missing file reached no player, the two spellings opened it once each, and the empty
    // field stopped it.
    EXPECT_EQ(player.calls, (std::vector<QString>{"open " + path("musik.wav"),
                                                  "open " + path("musik.wav"), "stop"}));
    // The player's buttons drive the platform's player.
    Form11->Edit40->setText("musik.wav");
    // The last step hid the player, so the file is opened again before its buttons are pressed.
    // The calls are cleared afterwards to leave just those of the buttons.
    Form11->UpdateSoundPreview();
    player.calls.clear();
    for (TSpeedButton* b : {Form11->MediaPlayer1->PlayButton, Form11->MediaPlayer1->PauseButton,
                            Form11->MediaPlayer1->StopButton, Form11->MediaPlayer1->BackButton}) {
        b->click();
    }
    EXPECT_EQ(player.calls, (std::vector<QString>{"play", "pause", "stop", "rewind"}));
    // A file that cannot be opened keeps the player visible, without a message.
    player.errorText = "Die Datei kann nicht abgespielt werden.";
    // The file still exists, and that alone decides whether the player shows; the failed opening
    // changes nothing about it.
    Form11->UpdateSoundPreview();
    EXPECT_TRUE(Form11->MediaPlayer1->isVisibleTo(Form11));
    EXPECT_TRUE(fake.messageBoxes.size() == 1u) << "only the warning of the page";
    // Stays visible on another page, until the next preview.
    openPage(1);
    EXPECT_TRUE(Form11->MediaPlayer1->isVisibleTo(Form11));
}

TEST_F(SoundPreview, ChosenMusicFileIsPreviewed) {
    { std::ofstream(dir.file("lied.mid")) << "MThd"; }
    showAssistant();
    openPage(7);
    fake.answerFile(path("lied.mid"));
    // A file chosen in the dialog is previewed at once, without a key release in the field, and
    // opened exactly once.
    Form11->SpeedButton54->click();
    EXPECT_EQ(Form11->Edit40->text(), path("lied.mid"));
    EXPECT_TRUE(Form11->MediaPlayer1->isVisibleTo(Form11));
    EXPECT_EQ(fake.mediaPlayer().calls, (std::vector<QString>{"open " + path("lied.mid")}));
}

// The Tag assistant stays on top of the program's windows; its two dialogs
// belong to it, so a window manager keeps them above it instead of hiding
// their fields under the assistant.
TEST_F(UrlAssistant, DialogsOfTheAssistantShowAboveIt) {
    showAssistant();
    openPage(3);
    struct Case {
        const char* name;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"Form12", [] { Form11->SpeedButton14->click(); }},
        {"Form14",
         [this] {
             // Form14 is opened from page 6, so this case has to change the page before it presses
             // the button.
             openPage(6);
             Form11->SpeedButton43->click();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The variable is set to null in each round, so a dialog that never opened cannot pass
        // with the parent of the one before.
        const QWindow* transientParent = nullptr;
        fake.answerModal([&transientParent](QDialog& d) {
            // A dialog has a window handle only once it is shown, so the parent is read after this
            // and before the dialog ends.
            d.show();
            ASSERT_NE(d.windowHandle(), nullptr);
            transientParent = d.windowHandle()->transientParent();
            d.reject();
        });
        c.open();
        ASSERT_NE(Form11->windowHandle(), nullptr);
        EXPECT_EQ(transientParent, Form11->windowHandle());
    }
}
