// The colours chosen for each surface on a light, a dark and a high-contrast
// palette: the design's own where they read, the palette's where they would
// not; the menus' texts on the skin's gradient; controls grown to the height
// their style needs.
#include <QAction>
#include <QApplication>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <gtest/gtest.h>
#include <string>

#include "calc/ListItemDrawing.h"
#include "calc/VarEditor.h"
#include "common/Contrast.h"
#include "common/FontSubstitutes.h"
#include "common/SizeHints.h"
#include "controls/UrlLabel.h"
#include "shell/MenuSkin.h"

namespace {

std::string Hex(const QColor& colour) { return colour.name().toStdString(); }

TEST(ContrastRatio, FollowsTheRelativeLuminances) {
    struct Case {
        QColor One, Other;
        double Ratio;
    };
    const Case cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::white, 1.0},
        {QColor(0x80, 0x80, 0x80), Qt::white, 3.95},
        {QColor(0xFD, 0x79, 0x02), QColor(0xF9, 0xF8, 0xF7), 2.50},
        {Qt::blue, QColor(0xEF, 0xEF, 0xEF), 7.47},
        {Qt::black, QColor(0x24, 0x24, 0x24), 1.35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Hex(c.One) + " on " + Hex(c.Other));
        EXPECT_NEAR(ContrastRatio(c.One, c.Other), c.Ratio, 0.01);
        EXPECT_DOUBLE_EQ(ContrastRatio(c.One, c.Other), ContrastRatio(c.Other, c.One));
    }
}

TEST(ContrastRatio, FirstReadableTakesTheFirstThatReadsElseTheBest) {
    const QColor dark(0x24, 0x24, 0x24), grey(0x80, 0x80, 0x80), pale(0xC0, 0xC0, 0xC0);
    EXPECT_EQ(FirstReadable(Qt::white, TextContrast, {Qt::black, Qt::blue}), QColor(Qt::black));
    EXPECT_EQ(FirstReadable(dark, TextContrast, {Qt::black, pale, Qt::white}), pale);
    EXPECT_EQ(FirstReadable(dark, NonTextContrast, {grey, Qt::white}), grey);
    // None reaches 4.5:1 on mid grey: the one that comes nearest.
    EXPECT_EQ(FirstReadable(grey, TextContrast, {QColor(0x70, 0x70, 0x70), Qt::black}),
              QColor(Qt::black));
}

// The palettes the window meets: the default light one, the dark themes of
// the desktops, and High Contrast Black as Windows sets it.
QPalette PaletteOf(QColor window, QColor windowText, QColor base, QColor text, QColor highlight,
                   QColor highlightedText, QColor link) {
    QPalette palette(windowText, window, window.lighter(), window.darker(), window.darker(150),
                     text, Qt::white, base, window);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, highlightedText);
    palette.setColor(QPalette::Link, link);
    return palette;
}

struct TThemeCase {
    const char* Name;
    QPalette Palette;
    bool HighContrast;
};

std::vector<TThemeCase> Themes() {
    return {
        {"light", PaletteOf(QColor(0xEF, 0xEF, 0xEF), Qt::black, Qt::white, Qt::black,
                            QColor(0x30, 0x8C, 0xC6), Qt::white, Qt::blue),
         false},
        {"GNOME dark", PaletteOf(QColor(0x35, 0x35, 0x35), QColor(0xF0, 0xF0, 0xF0), QColor(0x24, 0x24, 0x24),
                                 QColor(0xF0, 0xF0, 0xF0), QColor(0x35, 0x84, 0xE4), Qt::white,
                                 QColor(0x8F, 0xC1, 0xFF)),
         false},
        {"darker", PaletteOf(QColor(0x42, 0x42, 0x42), Qt::white, QColor(0x3D, 0x3D, 0x3D), Qt::white,
                             QColor(0x12, 0x12, 0x12), Qt::white, Qt::blue),
         false},
        {"High Contrast Black", PaletteOf(Qt::black, Qt::white, Qt::black, Qt::white,
                                          QColor(26, 235, 255), Qt::black, QColor(255, 255, 0)),
         true},
    };
}

// Every text of an item reads on its background at 4.5:1, every divider at
// 3:1 (the selection's fixed pair aside, which the design gives as it is).
TEST(ListItemColours, EveryTextReadsOnItsBackground) {
    for (const TThemeCase& theme : Themes()) {
        SCOPED_TRACE(theme.Name);
        const TListItemLook look = ListItemLookOf(SongFont(), theme.Palette, true, theme.HighContrast);
        EXPECT_EQ(look.Background, theme.Palette.color(QPalette::Base));
        EXPECT_GE(ContrastRatio(look.Text, look.Background), TextContrast) << Hex(look.Text);
        EXPECT_GE(ContrastRatio(look.Divider, look.Background), NonTextContrast) << Hex(look.Divider);
        EXPECT_GE(ContrastRatio(FocusOutlineColour(look, false), look.Background), NonTextContrast);
        EXPECT_GE(ContrastRatio(FocusOutlineColour(look, true), look.Selection.Background), NonTextContrast);
        if (theme.HighContrast) {
            EXPECT_GE(ContrastRatio(look.Selection.Text, look.Selection.Background), TextContrast);
            EXPECT_GE(ContrastRatio(look.Selection.Divider, look.Selection.Background), NonTextContrast);
        }
    }
}

// Which colour each role takes, theme by theme.
TEST(ListItemColours, TheDesignsColoursWhereTheyReadThePalettesElsewhere) {
    const QColor black(Qt::black), grey(0x80, 0x80, 0x80), orange(0xFD, 0x79, 0x02),
        band(0xF9, 0xF8, 0xF7), valueBand(0xE4, 0xE0, 0xDC);
    struct Expected {
        QColor Text, Divider, SelectionBackground, SelectionValueBackground, SelectionText;
    };
    const std::vector<TThemeCase> themes = Themes();
    const Expected expected[] = {
        {black, grey, band, valueBand, orange},                    // light: all as designed
        {QColor(0xF0, 0xF0, 0xF0), grey, band, valueBand, orange},  // grey still 3.9:1 on 242424
        {Qt::white, Qt::white, band, valueBand, orange},           // grey only 2.7:1 on 3d3d3d
        {Qt::white, Qt::white, QColor(26, 235, 255), QColor(26, 235, 255), black},
    };
    for (std::size_t i = 0; i < themes.size(); ++i) {
        SCOPED_TRACE(themes[i].Name);
        const TListItemLook look = ListItemLookOf(SongFont(), themes[i].Palette, true, themes[i].HighContrast);
        EXPECT_EQ(Hex(look.Text), Hex(expected[i].Text));
        EXPECT_EQ(Hex(look.Divider), Hex(expected[i].Divider));
        EXPECT_EQ(Hex(look.Selection.Background), Hex(expected[i].SelectionBackground));
        EXPECT_EQ(Hex(look.Selection.ValueBackground), Hex(expected[i].SelectionValueBackground));
        EXPECT_EQ(Hex(look.Selection.Text), Hex(expected[i].SelectionText));
        EXPECT_FALSE(look.DisabledText.has_value());
    }
}

// On the light palette the look is exactly the design's, as the drawing
// tests paint it, and the focus outline stays black.
TEST(ListItemColours, TheLightPaletteKeepsEveryDesignedColour) {
    const TListItemLook look = ListItemLookOf(SongFont(), Themes()[0].Palette, true, false);
    const TListItemLook designed{};
    EXPECT_EQ(look.Text, designed.Text);
    EXPECT_EQ(look.Divider, designed.Divider);
    EXPECT_EQ(look.Selection.Background, designed.Selection.Background);
    EXPECT_EQ(look.Selection.ValueBackground, designed.Selection.ValueBackground);
    EXPECT_EQ(look.Selection.Text, designed.Selection.Text);
    EXPECT_EQ(look.Selection.Divider, designed.Selection.Divider);
    EXPECT_EQ(FocusOutlineColour(look, false), QColor(Qt::black));
    EXPECT_EQ(FocusOutlineColour(look, true), QColor(Qt::black));
}

// A disabled list greys every text in the palette's disabled colour, on its disabled base.
TEST(ListItemColours, ADisabledListTakesThePalettesDisabledColours) {
    QPalette palette = Themes()[1].Palette;
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0x30, 0x30, 0x30));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x90, 0x90, 0x90));
    const TListItemLook look = ListItemLookOf(SongFont(), palette, false, false);
    EXPECT_EQ(look.Background, QColor(0x30, 0x30, 0x30));
    ASSERT_TRUE(look.DisabledText.has_value());
    EXPECT_EQ(*look.DisabledText, QColor(0x90, 0x90, 0x90));
}

TEST(LinkColour, BlueWhereItReadsElseTheThemesLink) {
    const QColor blue(Qt::blue), purple(128, 0, 128);
    const std::vector<TThemeCase> themes = Themes();
    struct Case {
        std::size_t Theme;
        QColor Designed, Shown;
    };
    const Case cases[] = {
        {0, blue, blue},
        {0, purple, purple},
        {1, blue, QColor(0x8F, 0xC1, 0xFF)},
        {1, purple, QColor(0x8F, 0xC1, 0xFF)},
        {2, blue, Qt::white},  // its Link colour is the light theme's blue: the window text
        {3, blue, QColor(255, 255, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(themes[c.Theme].Name) + ", " + Hex(c.Designed));
        EXPECT_EQ(Hex(ReadableLinkColour(c.Designed, themes[c.Theme].Palette, themes[c.Theme].HighContrast)),
                  Hex(c.Shown));
    }
}

// The label follows its window's palette: the blue it is given on a light
// one, the theme's link colour once the window turns dark; FontColor stays
// the colour it was given.
TEST(LinkColour, TheLabelFollowsItsWindowsPalette) {
    QWidget window;
    window.setPalette(Themes()[0].Palette);
    auto* label = new TUrlLabel(&window);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
    window.setPalette(Themes()[1].Palette);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0x8F, 0xC1, 0xFF));
    EXPECT_EQ(label->FontColor(), QColor(Qt::blue));
    window.setPalette(Themes()[0].Palette);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
}

// The pixel of area that stands out most from background, as the eye reads a text.
QColor InkOf(const QImage& image, const QRect& area, const QColor& background) {
    QColor ink = background;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (ContrastRatio(image.pixelColor(x, y), background) > ContrastRatio(ink, background))
                ink = image.pixelColor(x, y);
    return ink;
}

class SkinnedMenu : public testing::TestWithParam<std::size_t> {
protected:
    QImage Open(bool followSystemColours) {
        skin = std::make_unique<TMenuSkin>(followSystemColours);
        menu.setStyle(skin.get());
        menu.setPalette(Themes()[GetParam()].Palette);
        menu.setFont(SongFont());
        auto* open = menu.addAction(QStringLiteral("打开列表(&O)..."));
        open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        menu.addAction(QStringLiteral("退出(&X)"))->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
        menu.popup(QPoint(0, 0));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
        return menu.grab().toImage();
    }
    // Each item's text and shortcut: the left and the right half of its row.
    std::vector<QRect> TextAreas() const {
        std::vector<QRect> areas;
        for (QAction* action : menu.actions()) {
            const QRect row = menu.actionGeometry(action).adjusted(1, 2, -1, -2);
            areas.push_back(row.adjusted(row.height() + 4, 0, -row.width() / 2, 0));
            areas.push_back(row.adjusted(row.width() / 2, 0, 0, 0));
        }
        return areas;
    }

    std::unique_ptr<TMenuSkin> skin;
    QMenu menu;
};

// On the skin's light gradient the texts and shortcuts are the skin's own
// black, whatever the theme's text colour: they read at 4.5:1 or more.
TEST_P(SkinnedMenu, TextsAndShortcutsReadOnTheGradient) {
    const QImage image = Open(false);
    for (const QRect& area : TextAreas()) {
        SCOPED_TRACE(std::to_string(area.x()) + "," + std::to_string(area.y()));
        const QColor background = image.pixelColor(area.right(), area.top());
        const QColor ink = InkOf(image, area, background);
        EXPECT_GE(ContrastRatio(ink, background), TextContrast) << Hex(ink) << " on " << Hex(background);
    }
}

// Under the system's high contrast the menu is the palette's: its window
// colour behind, its text on it.
TEST_P(SkinnedMenu, UnderHighContrastTheMenuTakesThePalettesColours) {
    const QImage image = Open(true);
    const QPalette palette = Themes()[GetParam()].Palette;
    for (const QRect& area : TextAreas()) {
        const QColor background = image.pixelColor(area.right(), area.top());
        EXPECT_GE(ContrastRatio(InkOf(image, area, background), background), TextContrast);
        // None of the skin's gradient: High Contrast Black's menus are black.
        if (GetParam() == 3) {
            EXPECT_EQ(Hex(background), Hex(palette.color(QPalette::Base)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, SkinnedMenu, testing::Range<std::size_t>(0, 4));

// A style that wants taller boxes than the layout gives: each control grows
// to its size hint, what stands below it moves down by as much, the column
// beside it stays, and the window grows.
TEST(ControlHeights, GrowToTheirHintAndPushWhatIsBelow) {
    QDialog dialog;
    dialog.setFixedSize(200, 80);
    auto* box = new QLineEdit(&dialog);
    box->setGeometry(10, 10, 100, 6);
    auto* caption = new QLabel(QStringLiteral("值(&V):"), &dialog);
    caption->setGeometry(10, 20, 100, caption->sizeHint().height());
    auto* below = new QLineEdit(&dialog);
    below->setGeometry(10, 40, 100, 6);
    auto* button = new QPushButton(QStringLiteral("确定"), &dialog);
    button->setGeometry(120, 10, 70, 6);

    GrowControlsToTheirHints(&dialog);
    const int growth = box->height() - 6;
    ASSERT_GT(growth, 0);
    // The text's room inside the frame holds the font's height, exactly.
    QStyleOptionFrame frame;
    frame.initFrom(box);
    frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
    EXPECT_EQ(box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box).height() - 2,
              box->fontMetrics().height());
    EXPECT_EQ(caption->y(), 20 + growth);
    EXPECT_EQ(below->geometry(), QRect(10, 40 + growth, 100, 6 + growth));
    EXPECT_EQ(button->geometry().topLeft(), QPoint(120, 10));
    EXPECT_GT(button->height(), 6);
    // The margin under the lowest box stays.
    EXPECT_EQ(dialog.height(), 80 + 2 * growth);
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
}

TEST(ControlHeights, NothingMovesWhereEverySizeIsLargeEnough) {
    QDialog dialog;
    dialog.setFixedSize(200, 120);
    auto* box = new QLineEdit(&dialog);
    const QRect place(10, 10, 100, box->sizeHint().height() + 10);
    box->setGeometry(place);
    auto* button = new QPushButton(QStringLiteral("确定"), &dialog);
    button->setGeometry(10, 60, 70, button->sizeHint().height());
    const QRect buttonPlace = button->geometry();
    GrowControlsToTheirHints(&dialog);
    EXPECT_EQ(box->geometry(), place);
    EXPECT_EQ(button->geometry(), buttonPlace);
    EXPECT_EQ(dialog.size(), QSize(200, 120));
}

// A style whose boxes and buttons keep 6 pixels of frame and margin on every
// side around their text, as adwaita's do.
class WideFrames : public QProxyStyle {
public:
    WideFrames() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        if (element == SE_LineEditContents || element == SE_PushButtonContents)
            return option->rect.adjusted(6, 6, -6, -6);
        return QProxyStyle::subElementRect(element, option, widget);
    }
};

// The variable editor in such a style: both boxes tall enough for their
// text, the value's caption and box moved down below the grown name box,
// the buttons grown in their own column, the dialog taller by as much.
TEST(ControlHeights, TheVariableEditorShowsItsLettersWholeInAStyleWithWideFrames) {
    QApplication::setStyle(new WideFrames);
    {
        TVarEd dialog(nullptr);
        const int text = dialog.VarName->fontMetrics().height();
        EXPECT_EQ(dialog.VarName->geometry(), QRect(14, 28, 120, text + 2 + 12));
        const int growth = dialog.VarName->height() - 20;
        EXPECT_EQ(dialog.VarValue->geometry(), QRect(14, 70 + growth, 120, 20 + growth));
        EXPECT_EQ(dialog.bOk->geometry(), QRect(147, 14, 77, text + 12));
        EXPECT_EQ(dialog.bCancel->y(), 42 + dialog.bOk->height() - 23);
        EXPECT_EQ(dialog.size(), QSize(236, 103 + 2 * growth));
        EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

}  // namespace
