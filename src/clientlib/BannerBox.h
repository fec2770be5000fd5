#pragma once

#include "platform/Forms.h"

/// A box that tells the operator something under a banner, and closes with OK.
class BannerBox : public Dialog {
protected:
    BannerBox(const QString& name, const QString& title);

    /// The banner, the lines below it, and OK.
    void layOut(const LayoutItem& banner, LayoutItems lines);

    Button& cmdOK = control("cmdOK", "OK");
};
