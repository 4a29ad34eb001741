#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>

// Drives a record window the way a user does, through its named controls.
namespace formdriver {

template <typename T>
T* control(const QWidget* form, const QString& name) {
    T* widget = form->findChild<T*>(name);
    if (!widget) qFatal("no control %s", qPrintable(name));
    return widget;
}

// Replaces what the box holds by typing `text`; an empty text empties it. A character
// beyond Latin-1 (an Arabic digit, a bidirectional mark) comes as a key carrying its text,
// as a keyboard of its script sends it.
inline void type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x100) {
            QTest::keyClick(box, static_cast<char>(c.toLatin1()));
            continue;
        }
        const qsizetype units = c.isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(i, units));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text.mid(i, units));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
        i += units - 1;
    }
}

// Types into a notes box, Enter between the lines.
inline void type(QTextEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0) QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, lines[i]);
    }
}

// Takes `day` from the picker's open calendar: moves to it and presses Return.
inline void pickFromCalendar(QDateEdit* picker, const QDate& day) {
    QCalendarWidget* calendar = picker->calendarWidget();
    if (!calendar || !calendar->isVisible())
        qFatal("no calendar open on %s", qPrintable(picker->objectName()));
    calendar->setSelectedDate(day);
    QTest::keyClick(calendar->findChild<QTableView*>(), Qt::Key_Return);
}

// Picks `day` from the picker's calendar: opens it with a click on the arrow at its right
// end, moves to the day and takes it with Return, as the user does.
inline void pickDate(QDateEdit* picker, const QDate& day) {
    picker->setFocus(Qt::OtherFocusReason);
    QTest::mouseClick(picker, Qt::LeftButton, {},
                      QPoint(picker->width() - 4, picker->height() / 2));
    pickFromCalendar(picker, day);
}

// Types a date into the picker from its first part on, as the user writes it.
inline void typeDate(QDateEdit* picker, const QString& text) {
    picker->setFocus(Qt::OtherFocusReason);
    picker->setSelectedSection(picker->sectionAt(0));
    QTest::keyClicks(picker, text);
}

// A menu item of `window` by its name.
inline QAction* menuItem(const QWidget* window, const QString& name) {
    auto* action = window->findChild<QAction*>(name);
    if (!action) qFatal("no menu item %s", qPrintable(name));
    return action;
}

inline void click(const QWidget* form, const char* button) {
    QTest::mouseClick(control<QAbstractButton>(form, QString::fromLatin1(button)), Qt::LeftButton);
}

// A click on the first cell of row `index`, as the user clicks a listed record.
inline void clickRow(QTreeWidget* list, int index) {
    QTreeWidgetItem* row = list->topLevelItem(index);
    if (!row) qFatal("no row %d in %s", index, qPrintable(list->objectName()));
    list->scrollToItem(row);
    const QRect place = list->visualItemRect(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(place.left() + 5, place.center().y()));
}

// A click on the header of `column`, scrolled into view first.
inline void clickHeader(QTreeWidget* list, int column) {
    QHeaderView* header = list->header();
    list->horizontalScrollBar()->setValue(header->sectionPosition(column));
    const int x =
        header->sectionViewportPosition(column) + std::min(header->sectionSize(column) / 2, 20);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// The texts a row shows, one per column of its list.
inline QStringList cells(const QTreeWidgetItem* row) {
    QStringList texts;
    for (int i = 0; i < row->treeWidget()->columnCount(); ++i) texts << row->text(i);
    return texts;
}

// The record numbers of the list, top to bottom.
inline QStringList keys(const QTreeWidget* list) {
    QStringList result;
    for (int i = 0; i < list->topLevelItemCount(); ++i) result << list->topLevelItem(i)->text(0);
    return result;
}

inline int row(const QTreeWidget* list, const QString& key) {
    return static_cast<int>(keys(list).indexOf(key));
}

}  // namespace formdriver
