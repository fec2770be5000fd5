#pragma once

#include "booking/Pickers.h"
#include "media/MediaWiring.h"
#include "search/SearchWindows.h"
#include "search/frmFind.h"
#include "support/Views.h"
#include "support/media/MediaTest.h"

/// Media with the real search window.
class Search : public MediaTest {
protected:
    Search() { wireSearch(); }
    ~Search() override { gPickers = {}; }

    /// The shared window, turned to an entry of Look for and perhaps to one of its tabs.
    static frmFind& browse(const QString& kind, const QString& tab = {}) {
        showSearchWindow();
        auto& window = loadedWindow<frmFind>();
        choose(window.cboSearchFor, kind);
        if (!tab.isEmpty())
            turnTo(window, tab);
        return window;
    }

    static void turnTo(frmFind& window, const QString& tab) {
        choose(find(window, indexedName("tabSearch", window.cboSearchFor.index())), tab);
    }

    /// Clicks an option, chooses from a list or types into an edit.
    static void enter(frmFind& window, const QString& name, const QString& text = {}) {
        QWidget& control = find(window, name);
        if (name.startsWith("opt"))
            click(control);
        else if (name.startsWith("cbo"))
            choose(control, text);
        else
            type(control, text);
    }

    /// The last search as "code=value" of each criterion, then "for/in" and the joint.
    QString sent() const {
        const Message request = wire.last("FIND");
        QString text;
        for (const Field& field : request.fields()) {
            if (field.tag == "SRCHTAG")
                text += " " + field.value;
            else if (field.tag == "SRCHVAL")
                text += "=" + field.value;
        }
        return QString("%1 %2/%3 %4")
            .arg(text, request.text("SRCHFOR"), request.text("SRCHLOC"), request.text("SRCHOP"))
            .trimmed();
    }
};
