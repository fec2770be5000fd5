#pragma once

#include "core/ViewNumber.h"

#include <QStackedWidget>

#include <map>
#include <optional>

class View;

/// The place in a main window that its views share. It makes each view when it is first needed.
class ViewArea : public QStackedWidget {
public:
    View& view(ViewNumber number);
    View* loadedView(ViewNumber number) const;

    /// Which view is on the screen, if any.
    std::optional<ViewNumber> number() const { return m_current; }
    View* current() const { return m_current ? loadedView(*m_current) : nullptr; }

    /// Puts the view on the screen, with no print on offer. The caller then tells it that it is `shown`.
    View& bringForward(ViewNumber number);

    void preferencesApplied();
    /// Destroys every view.
    void clear();

private:
    std::map<ViewNumber, View*> m_views;
    std::optional<ViewNumber> m_current;
};
