#include "mainwindow/options/SoundChooser.h"

#include "clientlib/CommonDialog.h"
#include "platform/Paths.h"
#include "platform/Sound.h"

namespace {

enum Image { NoSound, HasSound };

struct EventNode {
    const char* text;
    const char* key = "";
    bool isHeading = false;
};

/// By the index into `gSoundFiles`. An event stands under the heading before it.
constexpr EventNode kNodes[] = {
    {"Listbar Events", "Listbar", true},
    {"Group Select", "Group"},
    {"Item Select", "Item"},
    {"Schedule Monitor Events", "Monitor", true},
    {"Conflict Resolution and Warning"},
    {"Delivery/Cleanup Notification"},
    {"Pickup Slips Notification"},
    {"Room Schedule Notification"},
    {"Library Media Room Schedule Notification"},
};

Image imageOf(const QString& file) {
    return file.trimmed().isEmpty() ? NoSound : HasSound;
}

} // namespace

SoundChooser::SoundChooser() {
    Column{"Events:", Grow(gtvEvents), Group("Sounds", Row{Grow(txtSoundFile), cmdBrowse})}.attachTo(this);
    txtSoundFile.setAccessibleName("Sound file");
    txtSoundFile.setButtonAction("Play", themeIcon("media-playback-start"));
    gtvEvents.setImages({QIcon(), themeIcon("audio-volume-high")});
    TreeNode* heading = nullptr;
    for (int index = 0; const EventNode& event : kNodes) {
        const Image image = imageOf(m_files[index]);
        if (event.isHeading)
            heading = gtvEvents.add(event.key, event.text, image);
        // NOLINTNEXTLINE(clang-analyzer-core.CallAndMessage): the table begins with a heading.
        TreeNode* node = event.isHeading ? heading : heading->add(event.key, event.text, image);
        node->setData(index++);
    }
    gtvEvents.expandAll();
    enableAll(false, txtSoundFile, cmdBrowse);

    gtvEvents.onNodeClick(this, &SoundChooser::showSound);
    txtSoundFile.onChange(this, &SoundChooser::takeFileName);
    txtSoundFile.onButton(this, &SoundChooser::play);
    cmdBrowse.onClick(this, &SoundChooser::browse);
}

void SoundChooser::store(PreferenceWriter& writer) const {
    for (int event = 0; event < kSoundEventCount; ++event)
        writer.store(gSoundFiles[event], m_files[event]);
}

void SoundChooser::showSound(TreeNode& node) {
    const bool isEvent = node.parent() != nullptr;
    QString& file = m_files.at(node.data().toInt());
    if (!isEvent) {
        file.clear();
        node.setImage(NoSound);
    }
    // Showing a file is no edit.
    m_node = nullptr;
    txtSoundFile.setText(file);
    m_node = &node;
    enableAll(isEvent, txtSoundFile, cmdBrowse);
    txtSoundFile.enableButton(!txtSoundFile.isBlank());
}

void SoundChooser::takeFileName() {
    if (!m_node)
        return;
    m_files.at(m_node->data().toInt()) = txtSoundFile.isBlank() ? QString() : txtSoundFile.text();
    m_node->setImage(imageOf(txtSoundFile.text()));
    txtSoundFile.enableButton(fileExists(txtSoundFile.trimmed()));
    onEdit.raise();
}

void SoundChooser::play() {
    if (fileExists(txtSoundFile.trimmed()))
        return playSound(txtSoundFile.trimmed());
    showCritical("File does not exist!");
    txtSoundFile.clear();
}

void SoundChooser::browse() {
    gCommonDialog.Filter = "Wave (*.wav)|*.wav";
    gCommonDialog.Flags = CommonDialog::FileMustExist | CommonDialog::NoReadOnlyBox;
    gCommonDialog.ShowOpen(window());
    if (!gCommonDialog.FileName.isEmpty())
        txtSoundFile.setText(gCommonDialog.FileName);
}
