#include "common/VersionInfo.h"

#include "clientlib/SessionContext.h"
#include "common/frmVersionInfo.h"
#include "platform/Application.h"
#include "platform/Boxes.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QFileInfo>

namespace {

constexpr int kResourceCount = 24;
constexpr int kFieldsPerResource = 4;

/// File, file version, product version, and "=" for exactly those or "+" for at least those. What is
/// installed is in data/components.txt.
constexpr char kResourceTable[] = "Quorvel2010-50.dll~2010.50.0.1508~2010.50.0.1508~=~"
                                  "Brackwell2009.11-151.dll~3.2.0.151~3.2.0.151~=~"
                                  "ActBar.OCX~1.0.6.5~1.0.6.5~+~"
                                  "Comdlg32.OCX~6.0.81.69~6.0.81.69~+~"
                                  "Ctmeter.OCX~2.0.0.1~2.0.0.1~+~"
                                  "Ctmonth.OCX~3.0.0.1~3.0.0.1~+~"
                                  "Ctruler.OCX~2.0.0.1~2.0.0.1~+~"
                                  "Ctsched.OCX~2.0.0.1~2.0.0.1~+~"
                                  "Ctyear.OCX~2.3.0.1~2.3.0.1~+~"
                                  "Edt32x30.OCX~3.0.0.35~3.0.0.35~+~"
                                  "QTX_UnicodeTree.ocx~1.0.0.92~1.0.0.92~=~"
                                  "QTXUCTBX.OCX~2.0.0.7~2.0.0.7~=~"
                                  "gttree32.OCX~1.0.0.55~1.0.0.55~+~"
                                  "Mscomctl.OCX~6.0.88.62~6.0.88.62~+~"
                                  "Mscomct2.OCX~6.0.88.4~6.0.88.4~+~"
                                  "MsgHook.OCX~2.0.0.0~2.0.0.0~+~"
                                  "VsFlex7L.OCX~7.0.1.165~7.0.1.165~+~"
                                  "VsVIEW6.OCX~6.0.0.61~6.0.0.61~+~"
                                  "SSLstBar.OCX~1.0.2.5~1.0.0.0~+~"
                                  "sstran30.OCX~3.0.0.34~3.0.0.0~+~"
                                  "sssplt30.OCX~3.0.0.34~3.0.0.0~+~"
                                  "SizerOne.OCX~7.0.0.16~7.0.0.16~+~"
                                  "Vsstr7.OCX~7.0.1.150~7.0.1.150~+~"
                                  "VsFlex7N.OCX~7.0.1.165~7.0.1.165~+~";

/// A developer's machine has the development key: a per-user setting of that name, with any value.
bool isDevelopmentMachine() {
    return SessionContext::settings().find(R"(Software\Palvent\Northgate\Development)").has_value();
}

QList<VersionFault> faultsOf(const RequiredComponent& component, const QString& path) {
    QList<VersionFault> faults;
    const auto report = [&](Version required, const QString& condition) {
        const QString resource = faults.isEmpty() ? component.name + u':' : QStringLiteral("..");
        faults.append({resource, u'(' + required.text() + u')', condition});
    };
    const auto compare = [&](const QString& kind, Version required, Version installed) {
        if (component.exact ? installed != required : installed < required)
            report(required, QStringLiteral("Wrong %1 Version:  (%2)").arg(kind, installed.text()));
    };

    if (const QFileInfo file(path); !file.isFile() || file.size() <= 1) {
        report(component.version.file, "File is missing.");
    } else if (const auto installed = readFileVersion(path)) {
        compare("File", component.version.file, installed->file);
        compare("Product", component.version.product, installed->product);
    } else {
        report(component.version.file, "No version Info.");
    }
    return faults;
}

} // namespace

void CheckResourcesAtStartup(const QString& commandLine, Qt::CaseSensitivity noCheckCase) {
    if (commandLine.contains(u"/nocheck", noCheckCase))
        return;
    if (const QList<VersionFault> faults = CheckResources(ParseResourceTable()); !faults.isEmpty()) {
        frmVersionInfo(faults).showModal();
        endProgram();
    }
}

QList<RequiredComponent> ParseResourceTable() {
    const QStringList fields = QString(kResourceTable).split(u'~', Qt::SkipEmptyParts);
    if (fields.size() < kResourceCount * kFieldsPerResource) {
        showCritical("Resource List/Count and/or\r\n Version Table mismatch!", "Resource Error");
        endProgram();
    }

    QList<RequiredComponent> components;
    for (int i = 0; i < kResourceCount; ++i) {
        const QStringList record = fields.mid(i * kFieldsPerResource, kFieldsPerResource);
        components.append(
            {.name = record[0],
             .version = {Version::fromText(record[1]).value(), Version::fromText(record[2]).value()},
             .exact = record[3] == u"="});
    }
    return components;
}

QList<VersionFault> CheckResources(const QList<RequiredComponent>& components) {
    const QString folder = isDevelopmentMachine() ? systemDirectory() : programPath("system");
    QList<VersionFault> faults;
    for (const RequiredComponent& component : components)
        faults += faultsOf(component, resolvePath(folder + u'/' + component.name));
    return faults;
}
