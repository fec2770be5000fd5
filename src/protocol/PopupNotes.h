#pragma once

/// "PWHI": whose pop-up note is asked for. Groups count as equipment.
enum class NoteOwner { Room = 0, Equipment = 1 };

/// "PTYP": which of its notes.
enum class NoteOccasion { Schedule = 1, EquipmentDischarge = 3, RoomDischarge = 8 };
