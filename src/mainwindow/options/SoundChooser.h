#pragma once

#include "core/Preferences.h"
#include "platform/Forms.h"
#include "platform/Tree.h"

/// Chooses the wave file of each event, in a copy of `gSoundFiles`.
class SoundChooser : public Pane {
public:
    SoundChooser();

    void store(PreferenceWriter& writer) const;

    /// The operator has changed a file.
    Event<> onEdit;

    Button& cmdBrowse = control("cmdBrowse", "&Browse...");

private:
    void showSound(TreeNode& node);
    void takeFileName();
    void play();
    void browse();

    Tree& gtvEvents = control("gtvEvents");
    TextEdit& txtSoundFile = control("txtSoundFile", EditOptions{.button = true});

    std::array<QString, kSoundEventCount> m_files = gSoundFiles;
    TreeNode* m_node = nullptr; ///< The event whose file is being edited.
};
