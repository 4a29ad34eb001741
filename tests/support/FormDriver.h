#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <memory>

// Drives a record window the way a user does, through its named controls.
namespace formdriver {

template <typename T>
T* control(const QWidget* form, const QString& name) {
    T* widget = form->findChild<T*>(name);
    if (!widget) qFatal("no control %s", qPrintable(name));
    return widget;
}

// Types `text` at the box's cursor. A character beyond Latin-1 (an Arabic digit, a
// bidirectional mark) comes as a key carrying its text, as a keyboard of its script sends it.
inline void typeAt(QLineEdit* box, const QString& text) {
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

// Replaces what the box holds by typing `text`; an empty text empties it.
inline void type(QLineEdit* box, const QString& text) {
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    typeAt(box, text);
}

// The keypad's decimal key as the es, it and nl layouts (and others) send it: a point,
// with the keypad modifier.
inline void pressKeypadDecimal(QLineEdit* box) {
    QTest::keyClick(box, Qt::Key_Period, Qt::KeypadModifier);
}

// Replaces what the box holds by typing `parts`, with the keypad's decimal key between them.
inline void typeWithKeypadDecimal(QLineEdit* box, const QStringList& parts) {
    type(box, parts.value(0));
    for (qsizetype i = 1; i < parts.size(); ++i) {
        pressKeypadDecimal(box);
        typeAt(box, parts[i]);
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

// Types a date over the picker's whole text, as the user writes it, and takes it with Enter;
// an empty text empties it.
inline void typeDate(QDateEdit* picker, const QString& text) {
    picker->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(picker, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) QTest::keyClick(picker, Qt::Key_Delete);
    QTest::keyClicks(picker, text);
    QTest::keyClick(picker, Qt::Key_Return);
}

// Chooses Paste from the context menu of `target`, opened as the keyboard's menu key opens
// it. Some boxes run their menu inside the event, others leave it open after it: either
// way Paste is chosen from the open menu. Gives whether it was.
inline bool pasteFromContextMenu(QWidget* target) {
    const auto pasted = std::make_shared<bool>(false);
    QTimer::singleShot(0, target, [pasted] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (QAction* action : menu->actions()) {
            if (!action->text().startsWith(QLatin1String("&Paste"))) continue;
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            *pasted = true;
            return;
        }
        menu->close();
    });
    const QPoint at = target->rect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &menu);
    return QTest::qWaitFor([pasted] { return *pasted; });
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

// A list as the user sees it: its view's rows and cells, through the view's model.
inline int rowCount(const QAbstractItemView* list) { return list->model()->rowCount(); }
inline int columnCount(const QAbstractItemView* list) { return list->model()->columnCount(); }
inline QModelIndex cell(const QAbstractItemView* list, int row, int column = 0) {
    return list->model()->index(row, column);
}
// The text a cell shows.
inline QString text(const QAbstractItemView* list, int row, int column) {
    return cell(list, row, column).data(Qt::DisplayRole).toString();
}

// The texts a row shows, one per column of its list.
inline QStringList cells(const QAbstractItemView* list, int row) {
    QStringList texts;
    for (int i = 0; i < columnCount(list); ++i) texts << text(list, row, i);
    return texts;
}

// The record numbers of the list, top to bottom.
inline QStringList keys(const QAbstractItemView* list) {
    QStringList result;
    for (int i = 0; i < rowCount(list); ++i) result << text(list, i, 0);
    return result;
}

inline int row(const QAbstractItemView* list, const QString& key) {
    return static_cast<int>(keys(list).indexOf(key));
}

// The row the selection holds, and the row the keys are on; -1: none.
inline int selectedRow(const QAbstractItemView* list) {
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}
inline int currentRow(const QAbstractItemView* list) {
    const QModelIndex current = list->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// The headings above the list's columns.
inline QHeaderView* header(const QAbstractItemView* list) {
    for (QHeaderView* header : list->findChildren<QHeaderView*>())
        if (header->orientation() == Qt::Horizontal && header->parentWidget() == list)
            return header;
    qFatal("no header on %s", qPrintable(list->objectName()));
    return nullptr;
}

// Where row `index` shows in the list's viewport, scrolled into view first.
inline QRect rowRect(QAbstractItemView* list, int index) {
    const QModelIndex first = cell(list, index);
    if (!first.isValid()) qFatal("no row %d in %s", index, qPrintable(list->objectName()));
    list->scrollTo(first);
    return list->visualRect(first);
}

// A click on the first cell of row `index`, as the user clicks a listed record.
inline void clickRow(QAbstractItemView* list, int index) {
    const QRect place = rowRect(list, index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(place.left() + 5, place.center().y()));
}

// A press on row `from` dragged with the left button held over each row up to `to`, and let
// go there, as a hand slips while clicking a record. The rows are in view.
inline void dragRow(QAbstractItemView* list, int from, int to) {
    QWidget* viewport = list->viewport();
    const auto at = [list](int index) {
        const QRect place = list->visualRect(cell(list, index));
        return QPoint(place.left() + 5, place.center().y());
    };
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(from));
    for (int index = from; index != to;) {
        index += from < to ? 1 : -1;
        QMouseEvent move(QEvent::MouseMove, at(index), viewport->mapToGlobal(at(index)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(to));
}

// A click on the header of `column`, scrolled into view first.
inline void clickHeader(QAbstractItemView* list, int column) {
    QHeaderView* header = formdriver::header(list);
    list->horizontalScrollBar()->setValue(header->sectionPosition(column));
    const int x =
        header->sectionViewportPosition(column) + std::min(header->sectionSize(column) / 2, 20);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

}  // namespace formdriver
