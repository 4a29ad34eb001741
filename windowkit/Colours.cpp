/*
 * Computes WCAG relative luminance and contrast, and uses them to pick text colours that reach the
 * 4.5 ratio against a given background. readable steps a colour toward a fallback in tenths until
 * that ratio holds. fix gives a widget a fixed light palette built around its background and
 * adjusted text. setText changes only the text colour within the widget's current palette, leaving
 * its background as it is.
 */
#include "windowkit/Colours.h"

#include <QPalette>
#include <QWidget>
#include <cmath>

namespace colours {
namespace {

// Black or white, whichever reads better on `background`.
QColor plainTextOn(const QColor& background) {
    // Ties go to black. On mid grey (128,128,128), luminance is about 0.216: black gives
    // 0.266/0.05 ≈ 5.3 and white 1.05/0.266 ≈ 3.9, so black is chosen.
    return contrast(Qt::black, background) >= contrast(Qt::white, background) ? QColor(Qt::black)
                                                                              : QColor(Qt::white);
}

// The light set of a fixed window, each pair of it readable: black on white boxes and light
// grey buttons, white on a dark blue selection, black on the pale yellow of tooltips, and a
// dark grey for what is disabled.
QPalette lightSet(const QColor& background, const QColor& text) {
    const QColor white(Qt::white);
    const QColor black(Qt::black);
    const QColor button(240, 240, 240);
    // Grey, and dark enough on the darker of the window and the buttons.
    const QColor darker = luminance(background) < luminance(button) ? background : button;
    const QColor disabled = readable(QColor(128, 128, 128), darker, black);
    QPalette set;
    // Disabled differs from Active and Inactive only in the text roles, which take the checked
    // grey, and in the selection, which turns light grey with black text.
    for (const QPalette::ColorGroup group :
         {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool enabled = group != QPalette::Disabled;
        set.setColor(group, QPalette::Window, background);
        set.setColor(group, QPalette::WindowText, enabled ? text : disabled);
        set.setColor(group, QPalette::Base, white);
        set.setColor(group, QPalette::AlternateBase, QColor(246, 246, 246));
        set.setColor(group, QPalette::Text, enabled ? black : disabled);
        // Checked against Base, which is white in every group.
        set.setColor(group, QPalette::PlaceholderText,
                     readable(QColor(128, 128, 128), white, black));
        set.setColor(group, QPalette::Button, button);
        set.setColor(group, QPalette::ButtonText, enabled ? black : disabled);
        set.setColor(group, QPalette::BrightText, white);
        set.setColor(group, QPalette::Light, white);
        set.setColor(group, QPalette::Midlight, QColor(227, 227, 227));
        set.setColor(group, QPalette::Mid, QColor(184, 184, 184));
        set.setColor(group, QPalette::Dark, QColor(160, 160, 160));
        set.setColor(group, QPalette::Shadow, QColor(105, 105, 105));
        set.setColor(group, QPalette::Highlight,
                     enabled ? QColor(0, 90, 180) : QColor(204, 204, 204));
        set.setColor(group, QPalette::HighlightedText, enabled ? white : black);
        set.setColor(group, QPalette::Link, QColor(0, 0, 238));
        set.setColor(group, QPalette::LinkVisited, QColor(85, 26, 139));
        set.setColor(group, QPalette::ToolTipBase, QColor(255, 255, 225));
        set.setColor(group, QPalette::ToolTipText, black);
    }
    return set;
}

}  // namespace

// Interpolates each channel linearly in sRGB values, not in linear light. Alpha is not carried:
// rgb() keeps 8 bits per channel and the QColor made from it is opaque.
QColor mixed(const QColor& from, const QColor& to, float share) {
    const auto part = [share](float a, float b) { return a + (b - a) * share; };
    // In whole steps of 1/255, as the screen shows it.
    return QColor::fromRgbF(part(from.redF(), to.redF()), part(from.greenF(), to.greenF()),
                            part(from.blueF(), to.blueF()))
        .toRgb()
        .rgb();
}

// Linearises each sRGB channel, with the 0.04045 threshold between the straight and the power
// segment, then weights them; white gives 1 and black 0.
double luminance(const QColor& colour) {
    const auto linear = [](float value) {
        return value <= 0.04045F ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

// Always the lighter over the darker, so argument order does not matter; the 0.05 offsets bound
// the ratio to 1 to 21 (white on black: 1.05/0.05 = 21).
double contrast(const QColor& one, const QColor& other) {
    const double a = luminance(one) + 0.05;
    const double b = luminance(other) + 0.05;
    return a > b ? a / b : b / a;
}

// Tries shares 0, 0.1, up to 1.0, eleven in all, so a colour that already reads is returned
// unchanged. Step 10 is toward itself; if even that fails, toward is returned without reaching the
// ratio.
QColor readable(const QColor& colour, const QColor& background, const QColor& toward) {
    for (int step = 0; step <= 10; ++step) {
        const QColor shown = mixed(colour, toward, static_cast<float>(step) / 10.0F);
        if (contrast(shown, background) >= kReadableContrast) return shown;
    }
    return toward;
}

void fix(QWidget* widget, const QColor& background, const QColor& text) {
    // The text is first moved toward black or white, whichever contrasts better with the
    // background. autoFillBackground makes the widget paint its own Window colour instead of
    // showing its parent's.
    widget->setPalette(lightSet(background, readable(text, background, plainTextOn(background))));
    widget->setAutoFillBackground(true);
}

void setText(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    const QColor background = palette.color(QPalette::Window);
    const QColor shown = readable(colour, background, plainTextOn(background));
    // Only Active and Inactive change, so Disabled keeps its own text colour. Window is written
    // back to the value just read, so both roles are set explicitly in the widget's own palette.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, background);
        palette.setColor(group, QPalette::WindowText, shown);
    }
    widget->setPalette(palette);
}

}  // namespace colours
