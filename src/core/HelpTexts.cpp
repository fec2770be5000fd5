#include "core/HelpTexts.h"

QString GetHelpSectionText(const QString& section) {
    gHelpIni.SelectSection(section);
    return ' ' + gHelpIni.SectionText().join("\n ").replace('~', '\t');
}
