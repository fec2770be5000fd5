#pragma once

#include "booking/MediaItem.h"
#include "core/FormPositioner.h"
#include "platform/Forms.h"
#include "platform/Grid.h"

/// Lists, title by title, chosen items that have alert statuses. `showModal` answers whether to go on.
class frmItemAlerts : public Dialog {
public:
    explicit frmItemAlerts(const QList<MediaItem>& items);

private:
    void loadEvent() override;
    void addLine(const QString& label, const QString& text);

    FormPositioner m_positioner;
    Grid& vsf = control("vsf", GridColumns{{.twips = 1050}, {}});
    Button& cmdYes = control("cmdYes", "&Yes");
    Button& cmdNo = control("cmdNo", "&No");
};
