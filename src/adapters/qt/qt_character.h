#pragma once

#include <QImage>
#include <QSize>
#include <map>
#include <string>
#include <vector>

// A speaking character as the character window shows it: its pictures (all of one size) and
// its animations, each a sequence of those pictures with the time each stands.
namespace planwarte {

struct CharacterFrame {
    // Which picture of Character::pictures.
    int picture = 0;
    int duration_ms = 100;
    friend bool operator==(const CharacterFrame&, const CharacterFrame&) = default;
};

struct CharacterAnimation {
    std::vector<CharacterFrame> frames;
    // Played again and again until stopped (the idle and reading loops), rather than once.
    bool loops = false;
};

struct Character {
    // What the chooser shows.
    std::string name;
    // The espeak-ng voice variant the character speaks with unless the user chose another
    // ("" for the engine's own).
    std::string default_voice;
    QSize picture_size;
    std::vector<QImage> pictures;
    // The picture shown while no animation plays.
    int rest_picture = 0;
    // By name, as the program plays them: "Show", "Hide", "Read", "ReadContinued",
    // "ReadReturn", "Wave", "GetAtention", "GetAtentionReturn", "Surprised", "GestureDown",
    // "Blink", and idle animations named "Idle..." that the window plays while it waits.
    std::map<std::string, CharacterAnimation> animations;
};

}  // namespace planwarte
