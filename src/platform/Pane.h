#pragma once

#include "platform/Control.h"

/// Becomes a new control of whatever kind the member is that it initialises.
template <typename Factory>
struct NewControl {
    template <typename Kind>
    requires std::derived_from<Kind, QObject>
    operator Kind&() const { return factory.template operator()<Kind>(); }

    Factory factory;
};

/// A part of a window that owns its controls: a view, a tab's page, a block that windows share.
class Pane : public QWidget {
public:
    Pane() = default;
    ~Pane() override;

    /// Declares a control, a menu item, a timer or a pane as a member. What follows the name goes to its
    /// constructor:
    ///
    ///     Button& cmdOK = control("cmdOK", "&OK");
    template <typename... Args>
    [[nodiscard]] auto control(const QString& name, Args&&... args) {
        const auto factory = [&, this]<typename Kind>() -> Kind& {
            return makeControl<Kind>(this, name, std::forward<Args>(args)...);
        };
        return NewControl<decltype(factory)>{factory};
    }

protected:
    /// Deletes the controls without running their handlers, whose window is already half gone.
    void deleteControls();
};
