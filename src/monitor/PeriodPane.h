#pragma once

#include "platform/Forms.h"

#include <optional>

/// The time that a pick-up list covers.
struct PickUpPeriod {
    QDateTime start;
    QDateTime end;        ///< Its last second.
    double hoursAway = 0; ///< From now until it is over.
    QString text;         ///< For the title of a print.
};

/// "Set Time Range": one day, or a stretch from one date and time to another.
class PeriodPane : public Pane {
public:
    /// The two options carry `optionName`, and the other controls' names end in the index.
    PeriodPane(const QString& optionName, int index);

    /// Sets the times up anew when the preference for intervals has changed.
    void followPreferences();
    void focusInput();

    /// The chosen period. What is wrong with it is told to the operator, who is taken to the field.
    std::optional<PickUpPeriod> checkedPeriod();

private:
    struct Check {
        bool fails;
        const char* message;
        TextEdit& field;
    };

    static bool passes(std::initializer_list<Check> checks);
    std::optional<PickUpPeriod> checkedDay();
    std::optional<PickUpPeriod> checkedRange();
    void followOption();
    void pickTimes();

    const int m_index;
    OptionButton& optSpecificDate;
    OptionButton& optRange;
    DateEdit& fpdSpecificDate = control(indexedName("fpdSpecificDate", m_index));
    Button& cmdEqpPLToday = control(indexedName("cmdEqpPLToday", m_index), "&Today");
    DateEdit& fpdNeedDate = control(indexedName("fpdNeedDate", m_index));
    TimeEdit& fpNeedTime = control(indexedName("fpNeedTime", m_index));
    DateEdit& fpdFinishDate = control(indexedName("fpdFinishDate", m_index));
    TimeEdit& fpFinishTime = control(indexedName("fpFinishTime", m_index));

    std::optional<bool> m_usesIntervals;
    int m_startSlot = 0;
    int m_endSlot = 0;
};
