// The expression box's wrapping: word boundaries as long as every run without
// a break opportunity is short, anywhere once a long one is in the text.
#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

#include "controls/WrappingTextBox.h"

namespace {

QString Repeated(const QString& piece, qsizetype length) {
    QString text;
    while (text.size() < length) text += piece;
    text.truncate(length);
    return text;
}

TEST(WrappingTextBoxRuns, ALongRunIsOneWithoutABreakOpportunity) {
    constexpr qsizetype limit = TWrappingTextBox::LongestWordWrapped;
    const struct {
        QString text;
        bool long_;
    } cases[] = {
        {Repeated("1", limit), false},
        {Repeated("1", limit + 1), true},
        {"x " + Repeated("1", limit + 1) + " y", true},
        {Repeated("1 ", 10 * limit), false},
        // The toolkit finds no break in a chain of numbers and "+".
        {Repeated("1+", 2 * limit), true},
        {Repeated("sin(1)+", 10 * limit), false},
        // The rules are read in pieces: a run far in, or across the end of a
        // piece, is found as well.
        {Repeated("sin(1)+", 3000) + Repeated("9", limit + 1), true},
        {Repeated("sin(1)+", 570) + Repeated("9", limit + 1) + Repeated("sin(1)+", 600), true},
        {Repeated("12345\n", 10 * limit), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TWrappingTextBox::HasLongUnbreakableRun(c.text), c.long_) << c.text.left(20).toStdString();
}

class WrappingTextBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        box.resize(300, 200);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    }
    void Paste(const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        box.paste();
    }
    bool WrapsAnywhere() const { return box.wordWrapMode() == QTextOption::WrapAnywhere; }
    int LinesOfBlock(int number) const {
        return box.document()->findBlockByNumber(number).layout()->lineCount();
    }
    TWrappingTextBox box;
};

TEST_F(WrappingTextBoxTest, OrdinaryTextWrapsAtWordBoundaries) {
    const QString text = Repeated("pyth(3,4) + 12 ", 300);
    Paste(text);
    EXPECT_FALSE(WrapsAnywhere());
    EXPECT_GT(LinesOfBlock(0), 1);
    // Every line but the last ends where a word ends.
    const QTextLayout* layout = box.document()->firstBlock().layout();
    for (int i = 0; i + 1 < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        EXPECT_EQ(text[line.textStart() + line.textLength() - 1], u' ') << "line " << i;
    }
}

TEST_F(WrappingTextBoxTest, ALongRunWrapsAnywhereAndTheTextStaysAsPasted) {
    const QString text = "1+1\n" + Repeated("9", 100000) + "\n@ 2";
    Paste(text);
    EXPECT_TRUE(WrapsAnywhere());
    EXPECT_GT(LinesOfBlock(1), 100);
    EXPECT_EQ(box.toPlainText(), text);
    // Undoing the paste brings word wrapping back.
    box.undo();
    EXPECT_TRUE(box.toPlainText().isEmpty());
    EXPECT_FALSE(WrapsAnywhere());
}

TEST_F(WrappingTextBoxTest, WrappingFollowsWhereTheLongRunIs) {
    box.setPlainText("a b\n" + Repeated("7", 400));
    EXPECT_TRUE(WrapsAnywhere()) << "text set at once counts as well";
    // An edit elsewhere leaves the long run, and its wrapping, in place.
    QTextCursor cursor(box.document());
    cursor.insertText("c ");
    EXPECT_TRUE(WrapsAnywhere());
    // A break opportunity in the middle of the run makes both halves short.
    cursor.setPosition(box.document()->lastBlock().position() + 200);
    cursor.insertText(" ");
    EXPECT_FALSE(WrapsAnywhere());
    // Typed characters join the halves again.
    cursor.deletePreviousChar();
    EXPECT_TRUE(WrapsAnywhere());
    // Removing the line with the run ends it.
    cursor.select(QTextCursor::BlockUnderCursor);
    cursor.removeSelectedText();
    EXPECT_FALSE(WrapsAnywhere());
    EXPECT_EQ(box.toPlainText(), "c a b");
}

// Another program's data as the clipboard or a drag shows it on X11 or
// Wayland once that program has quit: it lists the formats it gave before it
// went (none, for the clipboard; a drag must have offered text to be
// accepted), and a request for text brings what arrived before the owner
// went, or nothing.
class TOwnerGoneData : public QMimeData {
public:
    explicit TOwnerGoneData(QString delivered, QStringList listed = {})
        : Delivered(std::move(delivered)), Listed(std::move(listed)) {}
    QStringList formats() const override { return Listed; }

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType) const override {
        if (mimeType != QStringLiteral("text/plain") || Delivered.isEmpty()) return {};
        return Delivered;
    }

private:
    QString Delivered;
    QStringList Listed;
};

// Ctrl+V and a drop: the box takes the text it could read and nothing else,
// keeps what was typed and its undo history.
TEST_F(WrappingTextBoxTest, APasteOrDropFromAProgramThatQuitTakesOnlyTheTextDelivered) {
    const struct {
        const char* how;
        QString delivered, expected;
    } cases[] = {
        {"nothing delivered", "", "1+"},
        {"text delivered", "2*3", "1+2*3"},
    };
    for (const auto& c : cases) {
        for (const bool drop : {false, true}) {
            SCOPED_TRACE(std::string(c.how) + (drop ? ", dropped" : ", pasted"));
            box.clear();
            box.setFocus();
            QTest::keyClicks(&box, "1+");
            if (drop) {
                TOwnerGoneData data(c.delivered, {QStringLiteral("text/plain")});
                const QPointF at(box.viewport()->rect().bottomRight() - QPoint(2, 2));
                // As a drag comes: it enters, moves over the box, and drops.
                QDragEnterEvent entered(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(box.viewport(), &entered);
                QDragMoveEvent moved(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(box.viewport(), &moved);
                QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(box.viewport(), &dropped);
            } else {
                QGuiApplication::clipboard()->setMimeData(new TOwnerGoneData(c.delivered));
                QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
            }
            EXPECT_EQ(box.toPlainText(), c.expected);
            while (box.document()->isUndoAvailable()) box.undo();
            EXPECT_EQ(box.toPlainText(), "") << "the typing is still in the undo history";
        }
    }
}

// A file dragged from a file manager is left to the window (which opens list
// files); a dragged web address is text like any other.
TEST_F(WrappingTextBoxTest, ADraggedFileIsLeftToTheWindow) {
    const struct {
        QUrl url;
        bool taken;
    } cases[] = {
        {QUrl::fromLocalFile(QStringLiteral("/tmp/lists.pelnix")), false},
        {QUrl(QStringLiteral("https://korvane.example/")), true},
    };
    for (const auto& c : cases) {
        QMimeData data;
        data.setUrls({c.url});
        data.setText(c.url.toString());
        const QPoint at = box.viewport()->rect().center();
        QDragEnterEvent entered(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(box.viewport(), &entered);
        EXPECT_EQ(entered.isAccepted(), c.taken) << c.url.toString().toStdString();
    }
}

}  // namespace
