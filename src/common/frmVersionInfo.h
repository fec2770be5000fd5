#pragma once

#include "common/VersionInfo.h"
#include "platform/Forms.h"
#include "platform/Grid.h"

#include <chrono>

/// Lists what is wrong with the components. Both of its buttons end the program.
class frmVersionInfo : public Dialog {
public:
    explicit frmVersionInfo(QList<VersionFault> faults);

    /// How long the window stands empty, under the hourglass, before the list shows.
    static inline std::chrono::milliseconds pause = std::chrono::seconds(2);

    Label& lblV_I_Table = control("lblV_I_Table", "Required Resource  -  Version           Error Condition");
    Grid& lstV_I_Resource = control("lstV_I_Resource");
    Button& cmdV_I_PrintList = control("cmdV_I_PrintList", "&Print List");
    Button& cmdV_I_Exit = control("cmdV_I_Exit", "E&xit");

protected:
    void loadEvent() override;

private:
    void showList();
    void printList();
    void alignColumnsWithHeading();

    QList<VersionFault> m_faults;
};
