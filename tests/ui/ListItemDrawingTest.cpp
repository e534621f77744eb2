// The list items as they are painted: the bands, the divider, the text colours
// and the text placement, checked pixel by pixel in an image.
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

#include "calc/CalcWindow.h"
#include "calc/ListItemDrawing.h"
#include "common/FontSubstitutes.h"

namespace {

const QColor Outside{255, 0, 255};  // never painted by an item
const QColor ListBackground = Qt::white;

QSet<QRgb> ColoursIn(const QImage& image, const QRect& area) {
    QSet<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) colours.insert(image.pixel(x, y));
    return colours;
}

QSet<QRgb> Colours(std::initializer_list<QColor> colours) {
    QSet<QRgb> set;
    for (const QColor& c : colours) set.insert(c.rgb());
    return set;
}

// The bounding box of the pixels of colour ink inside area.
QRect InkBounds(const QImage& image, const QRect& area, const QColor& ink) {
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == ink.rgb()) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Paints one item into an image with room around it, in the lists' own font.
// 宋体 is drawn unsmoothed, as Windows draws it at this size, so every text
// pixel has the text colour: no pale grey edges.
class ItemImage : public testing::Test {
protected:
    ItemImage() {
        Look.Font = SongFont();
        Look.Background = ListBackground;
        Boundary = Item.left() + QFontMetrics(Look.Font).horizontalAdvance(QString(24, u'W'));
    }

    template <typename Draw>
    QImage Paint(Draw draw, const QString& line, bool selected, const QRect& item) {
        QImage image(item.right() + 40, item.bottom() + 10, QImage::Format_RGB32);
        image.fill(Outside);
        QPainter canvas(&image);
        draw(canvas, line, selected, item, Look);
        return image;
    }
    QImage PaintVar(const QString& line, bool selected) {
        return Paint(DrawVarListItem, line, selected, Item);
    }
    QImage PaintFunc(const QString& line, bool selected) {
        return Paint(DrawFuncListItem, line, selected, Item);
    }

    QRect NameColumn() const { return {QPoint(Item.left(), Item.top()), QPoint(Boundary - 1, Item.bottom())}; }
    QRect DividerColumn() const { return {Boundary, Item.top(), 1, Item.height()}; }
    QRect ValueColumn() const { return {QPoint(Boundary + 1, Item.top()), Item.bottomRight()}; }

    // Everything the item paints lies inside its rectangle (the texts aside,
    // which may run on to the right).
    void ExpectNothingPaintedOutside(const QImage& image) const {
        EXPECT_EQ(ColoursIn(image, QRect(0, 0, image.width(), Item.top())), Colours({Outside}));
        EXPECT_EQ(ColoursIn(image, QRect(0, Item.bottom() + 1, image.width(), 9)), Colours({Outside}));
        EXPECT_EQ(ColoursIn(image, QRect(0, Item.top(), Item.left(), Item.height())), Colours({Outside}));
    }

    TListItemLook Look;
    const QRect Item{10, 20, 420, 20};
    int Boundary = 0;
};

struct VarItemCase {
    const char* Line;
    bool Selected;
    QColor NameBand, ValueBand, Text;
    bool HasValue;
};

TEST_F(ItemImage, VariableLineInTwoColumnsWithItsColours) {
    const QColor black(0, 0, 0);
    const QColor selectedName(0xF9, 0xF8, 0xF7), selectedValue(0xE4, 0xE0, 0xDC),
        selectedText(0xFD, 0x79, 0x02);
    const VarItemCase cases[] = {
        {"pi=3.14", true, selectedName, selectedValue, selectedText, true},
        {"pi=3.14", false, ListBackground, ListBackground, black, true},
        {"abc", true, selectedName, selectedValue, selectedText, false},
        {"abc", false, ListBackground, ListBackground, black, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Line) + (c.Selected ? " selected" : " not selected"));
        const QImage image = PaintVar(c.Line, c.Selected);
        EXPECT_EQ(ColoursIn(image, NameColumn()), Colours({c.NameBand, c.Text}));
        EXPECT_EQ(ColoursIn(image, DividerColumn()), Colours({QColor(0x80, 0x80, 0x80)}));
        EXPECT_EQ(ColoursIn(image, ValueColumn()),
                  c.HasValue ? Colours({c.ValueBand, c.Text}) : Colours({c.ValueBand}));
        ExpectNothingPaintedOutside(image);
    }
}

TEST_F(ItemImage, TextsStartTwoPixelsIntoTheirColumns) {
    const QImage image = PaintVar("W=W", false);
    const QRect name = InkBounds(image, NameColumn(), Qt::black);
    const QRect value = InkBounds(image, ValueColumn(), Qt::black);
    const int bearing = std::max(0, QFontMetrics(Look.Font).leftBearing(u'W'));
    EXPECT_EQ(name.left(), Item.left() + 2 + bearing);
    EXPECT_EQ(value.left(), Boundary + 2 + bearing);
    EXPECT_EQ(name.top(), value.top());
}

TEST_F(ItemImage, LongNameRunsOnPastTheBoundary) {
    const QImage image = PaintVar(QString(30, u'W'), false);
    EXPECT_TRUE(ColoursIn(image, ValueColumn()).contains(QColor(Qt::black).rgb()));
    // The divider is drawn over it, unbroken.
    EXPECT_EQ(ColoursIn(image, DividerColumn()), Colours({QColor(0x80, 0x80, 0x80)}));
}

TEST_F(ItemImage, TextIsCentredInTheItemHeight) {
    auto inkCentreOffset = [&](const QRect& item) {
        const QImage image = Paint(DrawFuncListItem, "Wg", false, item);
        return InkBounds(image, item, Qt::black).center().y() - item.center().y();
    };
    const int inTwenty = inkCentreOffset(QRect(10, 20, 200, 20));
    const int inForty = inkCentreOffset(QRect(10, 20, 200, 40));
    EXPECT_LE(std::abs(inTwenty - inForty), 1);
    EXPECT_LE(std::abs(inTwenty), 3);
}

TEST_F(ItemImage, FunctionLineInOneColumnWithoutDivider) {
    const struct {
        bool Selected;
        QColor Band, Text;
    } cases[] = {{true, QColor(0xF9, 0xF8, 0xF7), QColor(0xFD, 0x79, 0x02)},
                 {false, ListBackground, QColor(0, 0, 0)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Selected ? "selected" : "not selected");
        const QImage image = PaintFunc("pyth(x,y) = (x^2+y^2)^.5", c.Selected);
        EXPECT_EQ(ColoursIn(image, Item), Colours({c.Band, c.Text}));
        ExpectNothingPaintedOutside(image);
    }
}

// While the list is disabled, every text, selected or not, is drawn in the
// disabled text colour; the bands and the divider stay.
TEST_F(ItemImage, ADisabledListDrawsEveryTextInItsDisabledColour) {
    const QColor disabled(0x9E, 0x9D, 0x9C);
    Look.DisabledText = disabled;
    const QColor selectedName(0xF9, 0xF8, 0xF7), selectedValue(0xE4, 0xE0, 0xDC);
    for (const bool selected : {true, false}) {
        SCOPED_TRACE(selected ? "selected" : "not selected");
        const QImage var = PaintVar("pi=3.14", selected);
        EXPECT_EQ(ColoursIn(var, NameColumn()), Colours({selected ? selectedName : ListBackground, disabled}));
        EXPECT_EQ(ColoursIn(var, ValueColumn()), Colours({selected ? selectedValue : ListBackground, disabled}));
        EXPECT_EQ(ColoursIn(var, DividerColumn()), Colours({QColor(0x80, 0x80, 0x80)}));
        const QImage func = PaintFunc("reci(n) = n^-1", selected);
        EXPECT_EQ(ColoursIn(func, Item), Colours({selected ? selectedName : ListBackground, disabled}));
    }
}

// The calculator's own lists, drawn in the face that stands for 宋体. Wine's
// offscreen platform knows no such face, only Tahoma; the Windows stage runs
// these tests on Wine's windows platform as well, where the stand-in is found.
class CalcListDrawing : public testing::Test {
protected:
    void SetUp() override {
        if (!QFontMetrics(SongFont()).inFontUcs4(U'宋'))
            GTEST_SKIP() << "no face for 宋体 on this platform (" << QFontInfo(SongFont()).family().toStdString()
                         << " stands in)";
    }
};

// The calculator's own lists: a selected variable line keeps its two bands
// while the focus is elsewhere, and the divider runs through every item.
TEST_F(CalcListDrawing, SelectionColoursWithoutFocusAndDividerOnEveryItem) {
    TCalc calc;
    calc.resize(663, 464);
    calc.show();
    calc.VarList->setCurrentRow(0);
    calc.Expr->setFocus();

    const QImage image = calc.VarList->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const int boundary = QFontMetrics(calc.VarList->font()).horizontalAdvance(QString(24, u'W'));
    const QRect selected = calc.VarList->visualItemRect(calc.VarList->item(0));
    const QRect other = calc.VarList->visualItemRect(calc.VarList->item(1));
    ASSERT_LT(boundary + 3, selected.right());

    EXPECT_EQ(image.pixelColor(selected.left() + 1, selected.top() + 1), QColor(0xF9, 0xF8, 0xF7));
    EXPECT_EQ(image.pixelColor(selected.right() - 1, selected.top() + 1), QColor(0xE4, 0xE0, 0xDC));
    EXPECT_EQ(image.pixelColor(other.right() - 1, other.top() + 1),
              calc.VarList->palette().color(QPalette::Base));
    for (int y = selected.top(); y <= other.bottom(); ++y)
        EXPECT_EQ(image.pixelColor(boundary, y), QColor(0x80, 0x80, 0x80)) << "row " << y;
}

// The calculator's own lists, in the font and style the window gives them:
// the text of an unselected line is black, every pixel of it (no pale grey
// edges of a smoothed face standing in for 宋体).
TEST_F(CalcListDrawing, UnselectedTextIsBlack) {
    TCalc calc;
    calc.resize(663, 464);
    calc.show();
    calc.Expr->setFocus();

    for (QListWidget* list : {calc.VarList, calc.FuncList}) {
        SCOPED_TRACE(list == calc.VarList ? "variables" : "functions");
        const QImage image = list->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QRect text = list->visualItemRect(list->item(0));
        if (list == calc.VarList)  // the name column, left of the divider
            text.setRight(QFontMetrics(list->font()).horizontalAdvance(QString(24, u'W')) - 1);
        EXPECT_EQ(ColoursIn(image, text), Colours({list->palette().color(QPalette::Base), Qt::black}));
    }
}

// The item with the keyboard focus gets the platform's dotted outline over
// its edge; the bands inside keep their colours.
TEST_F(CalcListDrawing, FocusRectangleIsADottedOutlineOverTheItem) {
    TCalc calc;
    calc.resize(663, 464);
    calc.show();
    calc.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&calc));
    calc.VarList->setFocus(Qt::TabFocusReason);
    calc.VarList->setCurrentRow(0);
    ASSERT_TRUE(calc.VarList->hasFocus());

    const QImage image = calc.VarList->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect item = calc.VarList->visualItemRect(calc.VarList->item(0));
    const QColor name(0xF9, 0xF8, 0xF7), value(0xE4, 0xE0, 0xDC);
    EXPECT_EQ(image.pixelColor(item.left() + 1, item.top() + 1), name);
    EXPECT_EQ(image.pixelColor(item.left() + 1, item.bottom() - 1), name);
    EXPECT_EQ(image.pixelColor(item.right() - 1, item.top() + 1), value);
    EXPECT_EQ(image.pixelColor(item.right() - 1, item.bottom() - 1), value);
    // Every other pixel of the edge is dark.
    for (int x = item.right() - 20; x < item.right() - 1; ++x) {
        const bool dark = image.pixelColor(x, item.top()) == QColor(Qt::black);
        EXPECT_NE(dark, image.pixelColor(x + 1, item.top()) == QColor(Qt::black)) << "x " << x;
    }
}

}  // namespace
