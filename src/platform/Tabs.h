#pragma once

#include "platform/Control.h"
#include "platform/Layout.h"

#include <QStackedWidget>
#include <QTabWidget>

/// A tab strip with its pages, numbered from 0.
class Tabs : public Control<QTabWidget> {
public:
    struct Page {
        QString caption;
        LayoutItem content;
    };

    Tabs();

    /// Adds pages, and can stand in a layout: `tabRoom.add({{"Details", Fields{...}}, {"Notes", notes}})`.
    Tabs& add(std::initializer_list<Page> pages);

    int index() const { return currentIndex(); }
    void setIndex(int index) { setCurrentIndex(index); }

    /// Another tab came to the front, by the operator or by code. Adding the first page raises nothing.
    Event<int> onChange;
};

/// Pages in one place, of which one is shown: a wizard's steps, a main window's views or child windows.
class Pages : public QStackedWidget {
public:
    /// Adds pages, and can stand in a layout.
    Pages& add(LayoutItems pages);

    int index() const { return currentIndex(); }
    void setIndex(int index) { setCurrentIndex(index); }
};
