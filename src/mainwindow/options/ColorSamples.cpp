#include "mainwindow/options/ColorSamples.h"

#include "clientlib/CommonDialog.h"
#include "core/TabColor.h"
#include "platform/Menus.h"

namespace {

constexpr int kSampleChars = 14;

/// For the list bar and the tabs a stored 0 means that no colour is set, so black is stored as this.
constexpr int kNearlyBlack = 0x010101;

/// Shows two colours, and keeps them as they are stored: one that follows the desktop goes on doing so.
class Sample : public Label {
public:
    Sample(int back, int text) : Label("Sample") {
        setAlignment(Qt::AlignCenter);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setFixedWidth(widthOfChars(*this, kSampleChars));
        setBack(back);
        setFore(text);
    }

    int back() const { return m_back; }
    int fore() const { return m_fore; }
    void setBack(int color) { setBackColor(*this, toColor(m_back = color)); }
    void setFore(int color) { setForeColor(*this, toColor(m_fore = color)); }

private:
    int m_back = 0;
    int m_fore = 0;
};

std::optional<int> chooseColor(QWidget& owner, int flags, bool zeroIsUnset) {
    gCommonDialog.Flags = flags;
    gCommonDialog.ShowColor(owner.window());
    if (gCommonDialog.Color == CommonDialog::kNoColor)
        return {};
    return gCommonDialog.Color == 0 && zeroIsUnset ? kNearlyBlack : gCommonDialog.Color;
}

QList<LayoutItem> sampleLine(OptionsPage& page, ColorSlot slot, const QString& caption) {
    Button& button = page.control(indexedName("cmdSchedColor", slot), caption);
    Sample& sample = page.control(indexedName("lblSchedColor", slot), gBackColors[slot], gForeColors[slot]);
    Menu& menu = page.control(indexedName("mnuPopupColors", slot));
    const auto addItem = [&](const char* name, const char* text, void (Sample::*set)(int)) {
        Action& item = page.control(name, text);
        item.onClick([&page, &sample, slot, set] {
            if (const auto color = chooseColor(page, CommonDialog::StartAtLastColor, slot == ColorListBar)) {
                (sample.*set)(*color);
                page.markEdited();
            }
        });
        menu.add({item});
    };
    addItem("mnuTextColor", "Text Color...", &Sample::setFore);
    addItem("mnuBackColor", "Background Color...", &Sample::setBack);
    button.onClick([&] { menu.popupUnder(button); });

    page.onStore([&sample, slot](PreferenceWriter& writer) {
        writer.store(gBackColors[slot], sample.back());
        writer.store(gForeColors[slot], sample.fore());
    });
    return {button, sample, Stretch()};
}

} // namespace

LayoutItem colorSamples(OptionsPage& page, const QList<ColorSample>& samples) {
    QList<QList<LayoutItem>> lines;
    for (const ColorSample& sample : samples)
        lines << sampleLine(page, sample.slot, sample.caption);
    return Cells(lines);
}

LayoutItem tabColorSample(OptionsPage& page) {
    Sample& sample = page.control("vsTabColor", SystemColor::ButtonFace, SystemColor::ButtonText);
    const auto show = [&sample](int color) {
        sample.setBack(color);
        sample.setFore(fromColor(textColorOn(toColor(color))));
    };
    show(filledTabColor());

    Button& button = page.control("cmdTabColor", "Set Color...");
    button.onClick([&page, show] {
        if (const auto color =
                chooseColor(page, CommonDialog::StartAtLastColor | CommonDialog::FullColorChooser, true))
            show(*color);
    });
    page.onStore([&sample](PreferenceWriter& writer) {
        const bool isChosen = sample.back() != filledTabColor();
        writer.store(gPrefColorBookingTab, isChosen ? sample.back() : gPrefColorBookingTab);
    });
    return Row{button, sample, Stretch()};
}
