// Draws the program's own characters and writes them as character files:
//
//   draw_characters <folder> [<contact sheet folder>]
//
// writes <folder>/falter.pwfigur and <folder>/knopf.pwfigur (the program's data/chars), reads
// each back as the program does, and with a second folder also draws a contact sheet of each
// character's animations there, for looking at them.
//
// Falter is a folded paper figure in a paper hat; Knopf is a small steel robot with a screen
// for a face. Both move through the same poses, each drawn in its own way.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "adapters/qt/character_table.h"
#include "adapters/qt/qt_character_file.h"

namespace planwarte {
namespace {

// Every picture is this many pixels square; it is also the cell size on the sheet and in the
// contact sheet.
constexpr int kSide = 128;
// Pictures per row of the character sheet; the rows are counted up from the number of distinct
// pictures.
constexpr int kSheetColumns = 16;
// 15 pictures a second; the reading loop runs a little slower.
constexpr int kFrameMs = 66;
// Used only by the looping ReadContinued, about twelve pictures a second.
constexpr int kReadingFrameMs = 83;
// The figures are drawn a little smaller than the picture, which leaves room above them for a
// jump with a lifted hat or a flashing antenna.
constexpr double kFigureScale = 0.92;

// Everything that moves. Arm angles are in degrees from hanging down, outwards positive
// (180 is straight up); look is -1..1 to each side.
struct Pose {
    // Offset in pixels of the point between the feet, about which the figure turns and scales;
    // negative y lifts the figure.
    double x = 0;
    double y = 0;
    // Factors applied on top of kFigureScale, fixed at the feet, so a small scale_y squashes the
    // figure onto the ground.
    double scale_x = 1;
    double scale_y = 1;
    double opacity = 1;
    // Degrees the whole figure turns about its feet; head_tilt turns the head alone about the
    // neck.
    double lean = 0;
    double head_tilt = 0;
    double arm_left = 12;
    double arm_right = 12;
    // Below 0.15 an eye is drawn closed; values above 1 draw it wider than rest.
    double eyes_open = 1;
    double look_x = 0;
    double look_y = 0;
    double mouth = 0;   // 0 a smile, 1 wide open
    double paper = 0;   // the sheet held for reading, 0 none .. 1 in the hands
    double accent = 0;  // Falter's hat lifting, Knopf's antenna light
};

// Mixes each field on a straight line: t = 0 gives a, t = 1 gives b. The braced list follows the
// field order of Pose, so a new field needs its mix in the same place here.
Pose Between(const Pose& a, const Pose& b, double t) {
    const auto mix = [t](double from, double to) { return from + (to - from) * t; };
    return {mix(a.x, b.x),
            mix(a.y, b.y),
            mix(a.scale_x, b.scale_x),
            mix(a.scale_y, b.scale_y),
            mix(a.opacity, b.opacity),
            mix(a.lean, b.lean),
            mix(a.head_tilt, b.head_tilt),
            mix(a.arm_left, b.arm_left),
            mix(a.arm_right, b.arm_right),
            mix(a.eyes_open, b.eyes_open),
            mix(a.look_x, b.look_x),
            mix(a.look_y, b.look_y),
            mix(a.mouth, b.mouth),
            mix(a.paper, b.paper),
            mix(a.accent, b.accent)};
}

// Works on a copy, so the pose passed in is never changed.
Pose With(Pose pose, const std::function<void(Pose&)>& change) {
    change(pose);
    return pose;
}

// A sequence of poses, one a frame, moved between with easing in and out.
class Motion {
  public:
    explicit Motion(const Pose& start) : current_(start) { poses_.push_back(start); }
    // Adds frames poses ending exactly on the target, eased by t*t*(3-2t). For 3 frames t is 1/3,
    // 2/3 and 1, giving about 0.26, 0.74 and 1. The next To or Hold starts from the target.
    Motion& To(const Pose& target, int frames) {
        for (int i = 1; i <= frames; ++i) {
            const double t = static_cast<double>(i) / frames;
            poses_.push_back(Between(current_, target, t * t * (3 - 2 * t)));
        }
        current_ = target;
        return *this;
    }
    // Repeats the pose the last To reached, or the start pose if none came before.
    Motion& Hold(int frames) {
        for (int i = 0; i < frames; ++i) {
            poses_.push_back(current_);
        }
        return *this;
    }
    // Leaves out the starting pose: a loop or a continuation starts where another stopped.
    std::vector<Pose> WithoutStart() const { return {poses_.begin() + 1, poses_.end()}; }
    // Includes the starting pose, so a motion of To(x, n) alone yields n + 1 poses.
    const std::vector<Pose>& Poses() const { return poses_; }

  private:
    Pose current_;
    std::vector<Pose> poses_;
};

// Built as {poses}, a choreography neither loops nor changes its frame time; only ReadContinued
// sets both.
struct Choreography {
    std::vector<Pose> poses;
    bool loops = false;
    int frame_ms = kFrameMs;
};

// Angle 0 points straight down, since Qt's y grows downwards. 90 points straight out and 180
// straight up. With length 24 and angle 90, a left arm ends at shoulder + (-24, 0).
QPointF ArmEnd(QPointF shoulder, double angle, double length, bool left) {
    const double radians = qDegreesToRadians(angle);
    return shoulder +
           QPointF((left ? -1 : 1) * std::sin(radians) * length, std::cos(radians) * length);
}

QPolygonF Polygon(std::initializer_list<QPointF> points) {
    return QPolygonF(QList<QPointF>(points));
}

// A character's look: it draws any pose onto a transparent picture.
class Figure {
  public:
    virtual ~Figure() = default;
    virtual std::string Name() const = 0;
    virtual std::string Voice() const = 0;
    virtual std::string FileName() const = 0;
    // How it comes onto the desktop; leaving is the same backwards.
    virtual Motion Show(const Pose& rest) const = 0;
    // Its own idle, beside the ones both share.
    virtual Motion OwnIdle(const Pose& rest) const = 0;
    virtual void Draw(QPainter& painter, const Pose& pose) const = 0;

    // Each pose becomes its own transparent picture. The transform moves to the foot point (64,
    // 121) plus the pose offset, then turns and scales there and moves back, so leaning and
    // squashing keep the feet in place.
    QImage Picture(const Pose& pose) const {
        QImage picture(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(pose.opacity);
        // Everything turns and grows about the point between the feet.
        painter.translate(64 + pose.x, 121 + pose.y);
        painter.rotate(pose.lean);
        painter.scale(pose.scale_x * kFigureScale, pose.scale_y * kFigureScale);
        painter.translate(-64, -121);
        Draw(painter, pose);
        return picture;
    }
};

// Both characters' eyes: open ovals that close to a curved line.
void DrawEye(QPainter& painter, QPointF centre, double width, double height, double open,
             const QColor& colour) {
    // The lid curves down to 45 percent of the eye's height; an open eye is an oval whose height
    // shrinks with open.
    if (open < 0.15) {
        QPainterPath lid;
        lid.moveTo(centre + QPointF(-width, 0));
        lid.quadTo(centre + QPointF(0, height * 0.45), centre + QPointF(width, 0));
        painter.setPen(QPen(colour, 1.8, Qt::SolidLine, Qt::RoundCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(lid);
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(centre, width, height * open);
}

class Falter : public Figure {
  public:
    std::string Name() const override { return "Falter"; }
    std::string Voice() const override { return "f2"; }
    std::string FileName() const override { return "falter.pwfigur"; }

    // It unfolds from a sheet seen edge-on.
    Motion Show(const Pose& rest) const override {
        // It starts nearly flat and faint with closed eyes, widens past full width to 1.12 and
        // settles: eight poses in all, run backwards for Hide.
        Motion motion(With(rest, [](Pose& p) {
            p.scale_x = 0.06;
            p.opacity = 0.4;
            p.eyes_open = 0;
        }));
        motion.To(With(rest, [](Pose& p) { p.scale_x = 0.5; }), 2)
            .To(With(rest, [](Pose& p) { p.scale_x = 1.12; }), 3)
            .To(rest, 2);
        return motion;
    }

    // Caught by a breath of air: it flutters like paper, its hat lifting.
    Motion OwnIdle(const Pose& rest) const override {
        // Eleven poses after the start, ending on two held rest frames.
        Motion motion(rest);
        motion
            .To(With(rest,
                     [](Pose& p) {
                         p.scale_x = 0.86;
                         p.lean = -5;
                         p.accent = 1;
                         p.eyes_open = 1.2;
                         p.mouth = 0.5;
                     }),
                3)
            .To(With(rest,
                     [](Pose& p) {
                         p.scale_x = 1.06;
                         p.lean = 4;
                         p.accent = 0.4;
                         p.arm_left = 40;
                         p.arm_right = 40;
                     }),
                3)
            .To(With(rest,
                     [](Pose& p) {
                         p.scale_x = 0.94;
                         p.lean = -2;
                         p.accent = 0.7;
                     }),
                2)
            .To(rest, 3)
            .Hold(2);
        return motion;
    }

    void Draw(QPainter& painter, const Pose& pose) const override {
        const QColor outline(0x7a, 0x6a, 0x4e);
        const QColor light(0xfb, 0xf6, 0xe9);
        const QColor mid(0xec, 0xe1, 0xc6);
        const QColor dark(0xd8, 0xca, 0xa8);
        const QColor blue(0x3b, 0x6e, 0x8f);
        const QColor blue_dark(0x2b, 0x53, 0x6d);
        // One pen for every facet; facet sets it again each time because the arm lambda and the
        // paper change the pen between facets.
        const QPen edge(outline, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

        // Each call resets pen and brush, so facets stay independent of what was drawn before
        // them.
        const auto facet = [&](const QPolygonF& shape, const QColor& fill) {
            painter.setPen(edge);
            painter.setBrush(fill);
            painter.drawPolygon(shape);
        };

        // Feet under the hem.
        facet(Polygon({{49, 114}, {59, 114}, {59, 122}, {47, 122}}), QColor(0x5b, 0x4e, 0x3a));
        facet(Polygon({{69, 114}, {79, 114}, {81, 122}, {69, 122}}), QColor(0x5b, 0x4e, 0x3a));

        // The body: a folded cloak, lit from the right, with a crease at its hem.
        facet(Polygon({{47, 72}, {64, 72}, {64, 117}, {33, 117}}), mid);
        facet(Polygon({{64, 72}, {81, 72}, {95, 117}, {64, 117}}), light);
        facet(Polygon({{64, 98}, {72, 117}, {56, 117}}), dark);
        // A folded collar.
        facet(Polygon({{54, 72}, {74, 72}, {64, 83}}), blue);

        const QPointF shoulder_left(49, 77);
        const QPointF shoulder_right(79, 77);
        const auto arm = [&](QPointF shoulder, double angle, bool left) {
            // Each arm is drawn twice along the same line, a wide outline and a thinner fill over
            // it, which leaves a bordered strip.
            const QPointF hand = ArmEnd(shoulder, angle, 24, left);
            painter.setPen(QPen(outline, 7.4, Qt::SolidLine, Qt::SquareCap));
            painter.drawLine(shoulder, hand);
            painter.setPen(QPen(left ? mid : light, 4.6, Qt::SolidLine, Qt::SquareCap));
            painter.drawLine(shoulder, hand);
            // A folded tip for a hand.
            const QPointF along = (hand - shoulder) / 24.0;
            const QPointF across(-along.y(), along.x());
            facet(Polygon({hand + across * 4.5, hand + along * 6, hand - across * 4.5}), dark);
        };

        // Near zero the note is skipped. It is drawn before the head and arms, which then cover
        // it.
        if (pose.paper > 0.01) {
            // A note to read, held low in both hands.
            painter.save();
            painter.translate(64, 92);
            painter.rotate(-4);
            // Scaling about (64, 92) makes the note grow out of the hands as paper rises from 0 to
            // 1.
            painter.scale(pose.paper, pose.paper);
            painter.setPen(QPen(QColor(0x8a, 0x94, 0x9c), 1.2));
            painter.setBrush(Qt::white);
            painter.drawRect(QRectF(-16, -12, 32, 24));
            painter.setPen(QPen(QColor(0x3b, 0x6e, 0x8f, 170), 1.4));
            for (int line = 0; line < 4; ++line) {
                const double y = -7 + line * 5;
                painter.drawLine(QPointF(-12, y), QPointF(line == 3 ? 2 : 12, y));
            }
            painter.restore();
        }
        // The head turns about the neck.
        painter.save();
        painter.translate(64, 72);
        painter.rotate(pose.head_tilt);
        painter.translate(-64, -72);
        facet(Polygon({{64, 28}, {44, 38}, {44, 59}, {64, 70}}), mid);
        facet(Polygon({{64, 28}, {84, 38}, {84, 59}, {64, 70}}), light);

        // Eyes shift up to 3.2 px to the side and 2.4 px up or down.
        const QPointF look(pose.look_x * 3.2, pose.look_y * 2.4);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xf0, 0x90, 0x90, 120));
        painter.drawEllipse(QPointF(50.5, 59), 4, 2.4);
        painter.drawEllipse(QPointF(77.5, 59), 4, 2.4);
        const QColor ink(0x2e, 0x2a, 0x24);
        const double eye_height = 5.2;
        for (const double x : {56.0, 72.0}) {
            DrawEye(painter, QPointF(x, 50) + look, 3.4, eye_height, pose.eyes_open, ink);
            // The white highlight only shows on eyes at least half open.
            if (pose.eyes_open >= 0.5) {
                painter.setBrush(Qt::white);
                painter.drawEllipse(QPointF(x + 1.2, 48.2) + look, 1.1, 1.1);
            }
        }
        // Below 0.25 a smiling curve; above it an oval mouth. At mouth = 1 that oval is 3.6 by
        // 3.2.
        if (pose.mouth < 0.25) {
            QPainterPath smile;
            smile.moveTo(60, 60);
            smile.quadTo(64, 64, 68, 60);
            painter.setPen(QPen(ink, 1.5, Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(smile);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0x8c, 0x3b, 0x3b));
            painter.drawEllipse(QPointF(64, 62), 2 + 1.6 * pose.mouth, 3.2 * pose.mouth);
        }

        // The paper hat, which lifts off the head when something stirs.
        painter.translate(64, 34 - pose.accent * 7);
        painter.rotate(-pose.accent * 9);
        painter.translate(-64, -34);
        facet(Polygon({{64, 6}, {42, 33}, {64, 33}}), blue_dark);
        facet(Polygon({{64, 6}, {86, 33}, {64, 33}}), blue);
        facet(Polygon({{38, 32}, {90, 32}, {88, 40}, {40, 40}}), blue_dark);
        painter.setPen(QPen(QColor(0xff, 0xff, 0xff, 110), 1.2));
        painter.drawLine(QPointF(42, 36), QPointF(86, 36));
        // Undoes both head and hat transforms before the arms, which hang from the unturned body.
        painter.restore();

        // The arms last, so that a raised one waves in front of the head.
        arm(shoulder_left, pose.arm_left, true);
        arm(shoulder_right, pose.arm_right, false);
    }
};

class Knopf : public Figure {
  public:
    std::string Name() const override { return "Knopf"; }
    std::string Voice() const override { return "klatt3"; }
    std::string FileName() const override { return "knopf.pwfigur"; }

    // It springs up out of the ground like a jack-in-the-box, antenna flashing, and settles.
    Motion Show(const Pose& rest) const override {
        // It starts invisible and flat on the ground, half its width, with the antenna lit. It
        // springs up, squashes once and settles: nine poses.
        Motion motion(With(rest, [](Pose& p) {
            p.scale_x = 0.5;
            p.scale_y = 0.08;
            p.opacity = 0;
            p.accent = 1;
        }));
        motion
            .To(With(rest,
                     [](Pose& p) {
                         p.scale_x = 0.92;
                         p.scale_y = 1.02;
                         p.accent = 1;
                         p.arm_left = 50;
                         p.arm_right = 50;
                         p.eyes_open = 1.3;
                     }),
                3)
            .To(With(rest,
                     [](Pose& p) {
                         p.scale_y = 0.88;
                         p.scale_x = 1.08;
                         p.accent = 0.6;
                     }),
                2)
            .To(rest, 3);
        return motion;
    }

    // It thinks: the antenna flashes while the head turns this way and that.
    Motion OwnIdle(const Pose& rest) const override {
        // The head tilts and the eyes look up to one side, then to the other. The antenna flashes
        // between 1 and 0.1 in single-frame steps.
        const Pose thinking_left = With(rest, [](Pose& p) {
            p.head_tilt = -9;
            p.look_y = -0.8;
            p.look_x = -0.5;
            p.accent = 1;
        });
        const Pose thinking_right = With(thinking_left, [](Pose& p) {
            p.head_tilt = 9;
            p.look_x = 0.5;
            p.accent = 0.1;
        });
        Motion motion(rest);
        motion.To(thinking_left, 3)
            .To(With(thinking_left, [](Pose& p) { p.accent = 0.1; }), 1)
            .To(thinking_right, 3)
            .To(With(thinking_right, [](Pose& p) { p.accent = 1; }), 1)
            .To(thinking_left, 3)
            .To(rest, 3);
        return motion;
    }

    void Draw(QPainter& painter, const Pose& pose) const override {
        const QColor outline(0x34, 0x41, 0x4d);
        const QColor steel(0x6b, 0x81, 0x96);
        const QColor joint(0x4e, 0x60, 0x70);
        const QColor cyan(0x62, 0xf2, 0xff);
        const QPen edge(outline, 1.5);

        // Legs and feet.
        painter.setPen(edge);
        painter.setBrush(joint);
        painter.drawRect(QRectF(52, 104, 7, 12));
        painter.drawRect(QRectF(69, 104, 7, 12));
        painter.setBrush(QColor(0x3c, 0x4a, 0x57));
        painter.drawRoundedRect(QRectF(45, 114, 17, 8), 3.5, 3.5);
        painter.drawRoundedRect(QRectF(66, 114, 17, 8), 3.5, 3.5);

        // The body, a rounded steel box with its button.
        QLinearGradient body_shade(0, 70, 0, 108);
        body_shade.setColorAt(0, QColor(0xb3, 0xc5, 0xd5));
        body_shade.setColorAt(1, QColor(0x6e, 0x85, 0x9a));
        painter.setPen(edge);
        painter.setBrush(body_shade);
        painter.drawRoundedRect(QRectF(39, 70, 50, 38), 10, 10);
        painter.setBrush(QColor(0xdc, 0xe4, 0xea));
        painter.drawRoundedRect(QRectF(50, 79, 28, 21), 5, 5);
        painter.setPen(QPen(QColor(0x9c, 0x1f, 0x16), 1.2));
        painter.setBrush(QColor(0xe0, 0x49, 0x3a));
        painter.drawEllipse(QPointF(64, 90), 5.5, 5.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 170));
        painter.drawEllipse(QPointF(62.3, 88.2), 1.8, 1.5);
        painter.setBrush(QColor(0x7c, 0xd9, 0x5b));
        painter.drawEllipse(QPointF(54.5, 84), 1.7, 1.7);
        painter.setBrush(QColor(0xf2, 0xc1, 0x3a));
        painter.drawEllipse(QPointF(73.5, 84), 1.7, 1.7);

        // As with Falter, the tablet is skipped near zero and grows about (64, 92).
        if (pose.paper > 0.01) {
            // A tablet to read from, held in both grippers.
            painter.save();
            painter.translate(64, 92);
            painter.scale(pose.paper, pose.paper);
            painter.setPen(QPen(outline, 1.3));
            painter.setBrush(QColor(0x2f, 0x3b, 0x46));
            painter.drawRoundedRect(QRectF(-17, -12, 34, 24), 3, 3);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xc8, 0xf6, 0xfb));
            painter.drawRect(QRectF(-14, -9, 28, 18));
            painter.setPen(QPen(QColor(0x2b, 0x8a, 0x9e), 1.4));
            for (int line = 0; line < 3; ++line) {
                const double y = -5 + line * 5;
                painter.drawLine(QPointF(-11, y), QPointF(line == 2 ? 1 : 11, y));
            }
            painter.restore();
        }
        // The head turns on its neck.
        painter.save();
        painter.translate(64, 70);
        painter.rotate(pose.head_tilt);
        painter.translate(-64, -70);
        painter.setPen(edge);
        painter.setBrush(joint);
        painter.drawRect(QRectF(58, 63, 12, 8));

        // The antenna, its light brighter the more is going on.
        painter.setPen(QPen(outline, 2.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(64, 23), QPointF(64, 12));
        const QColor dim(0xd8, 0x8a, 0x2e);
        const QColor bright(0xff, 0xf0, 0x6a);
        const double a = pose.accent;
        // Mixes dim and bright by accent: 0 gives dim, 1 gives bright, 0.5 a colour halfway.
        const QColor light(dim.red() + (bright.red() - dim.red()) * a,
                           dim.green() + (bright.green() - dim.green()) * a,
                           dim.blue() + (bright.blue() - dim.blue()) * a);
        // The glow appears only above 0.05; at accent 1 it has radius 11 and alpha 90.
        if (a > 0.05) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(0xff, 0xf0, 0x6a, static_cast<int>(90 * a)));
            painter.drawEllipse(QPointF(64, 9), 8 * a + 3, 8 * a + 3);
        }
        painter.setPen(QPen(outline, 1.3));
        painter.setBrush(light);
        painter.drawEllipse(QPointF(64, 9), 4.2, 4.2);

        painter.setPen(edge);
        painter.setBrush(steel);
        painter.drawRoundedRect(QRectF(27, 36, 8, 17), 3, 3);
        painter.drawRoundedRect(QRectF(93, 36, 8, 17), 3, 3);
        QLinearGradient head_shade(0, 22, 0, 66);
        head_shade.setColorAt(0, QColor(0xcc, 0xda, 0xe6));
        head_shade.setColorAt(1, QColor(0x8c, 0xa2, 0xb6));
        painter.setBrush(head_shade);
        painter.drawRoundedRect(QRectF(32, 22, 64, 44), 13, 13);
        painter.setPen(QPen(QColor(0x10, 0x17, 0x1e), 1.2));
        painter.setBrush(QColor(0x1b, 0x26, 0x31));
        painter.drawRoundedRect(QRectF(40, 30, 48, 29), 8, 8);

        // The face on the screen, in glowing cyan.
        const QPointF look(pose.look_x * 3.5, pose.look_y * 2.5);
        for (const double x : {54.0, 74.0}) {
            const QPointF centre = QPointF(x, 43) + look;
            // From 0.15 up the eyes are glowing bars whose height follows eyes_open. Below it
            // DrawEye is reached only with a value under 0.15, so it always draws the closed lid.
            if (pose.eyes_open >= 0.15) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(QColor(0x62, 0xf2, 0xff, 60));
                painter.drawRoundedRect(QRectF(centre.x() - 6.5, centre.y() - 7.5 * pose.eyes_open,
                                               13, 15 * pose.eyes_open),
                                        4, 4);
                painter.setBrush(cyan);
                painter.drawRoundedRect(QRectF(centre.x() - 4, centre.y() - 5.5 * pose.eyes_open, 8,
                                               11 * pose.eyes_open),
                                        3, 3);
            } else {
                DrawEye(painter, centre, 4.5, 6, pose.eyes_open, cyan);
            }
        }
        if (pose.mouth < 0.25) {
            QPainterPath smile;
            smile.moveTo(57, 52);
            smile.quadTo(64, 56.5, 71, 52);
            painter.setPen(QPen(cyan, 1.8, Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(smile);
        } else {
            painter.setPen(Qt::NoPen);
            painter.setBrush(cyan);
            // The open mouth grows with mouth: at 1 it is 10 by 5.5, at 0.25 it is 7 by 2.5.
            const double width = 6 + 4 * pose.mouth;
            const double height = 1.5 + 4 * pose.mouth;
            painter.drawRoundedRect(QRectF(64 - width / 2, 53.5 - height / 2, width, height), 2, 2);
        }
        painter.restore();

        // The arms last, so that a raised one waves in front of the head: tubes from shoulder
        // joints, with round grippers.
        for (const bool left : {true, false}) {
            // Shoulders at x 43 and 85; each arm is mirrored through ArmEnd by left.
            const QPointF shoulder(left ? 43 : 85, 80);
            const QPointF hand = ArmEnd(shoulder, left ? pose.arm_left : pose.arm_right, 24, left);
            painter.setPen(QPen(outline, 8.5, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(shoulder, hand);
            painter.setPen(QPen(steel, 5.5, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(shoulder, hand);
            painter.setPen(edge);
            painter.setBrush(joint);
            painter.drawEllipse(shoulder, 4, 4);
            painter.drawEllipse(hand, 5, 5);
            painter.setBrush(steel);
            painter.drawEllipse(hand, 2, 2);
        }
    }
};

// What both characters do, each in its own look.
std::map<std::string, Choreography> Choreographies(const Figure& figure, const Pose& rest) {
    // Keys are the animation names written into the table; WriteCharacter walks them in the map's
    // sorted order.
    std::map<std::string, Choreography> all;

    const std::vector<Pose> show = figure.Show(rest).Poses();
    all["Show"] = {show};
    // Hide is Show's poses in reverse, so leaving mirrors arriving frame for frame.
    all["Hide"] = {{show.rbegin(), show.rend()}};

    // Both arms slightly inwards to hold the sheet, eyes down on it.
    const Pose reading = With(rest, [](Pose& p) {
        p.paper = 1;
        p.arm_left = -12;
        p.arm_right = -12;
        p.look_y = 0.9;
        p.head_tilt = 0;
    });
    // Read, ReadContinued and ReadReturn join up: Read ends on the reading pose, the loop keeps
    // the paper raised, and ReadReturn starts from the reading pose.
    all["Read"] = {Motion(rest).To(reading, 5).Poses()};
    // The loop begins and ends looking to the left. Leaving out its start keeps that pose from
    // showing twice where the loop wraps: sixteen frames at the slower reading pace.
    all["ReadContinued"] = {Motion(With(reading, [](Pose& p) { p.look_x = -0.7; }))
                                .To(With(reading, [](Pose& p) { p.look_x = 0.7; }), 6)
                                .To(With(reading,
                                         [](Pose& p) {
                                             p.look_x = -0.7;
                                             p.look_y = 1;
                                         }),
                                    2)
                                .To(With(reading, [](Pose& p) { p.look_x = 0.7; }), 6)
                                .To(With(reading, [](Pose& p) { p.look_x = -0.7; }), 2)
                                .WithoutStart(),
                            true, kReadingFrameMs};
    all["ReadReturn"] = {Motion(reading).To(rest, 5).Poses()};

    const Pose wave_up = With(rest, [](Pose& p) {
        p.arm_right = 150;
        p.mouth = 0.5;
        p.head_tilt = -4;
    });
    // Up in 4 frames, three swings of 2 + 2 frames, down in 4: 21 poses with the start.
    Motion wave(rest);
    wave.To(wave_up, 4);
    for (int i = 0; i < 3; ++i) {
        wave.To(With(wave_up, [](Pose& p) { p.arm_right = 172; }), 2).To(wave_up, 2);
    }
    all["Wave"] = {wave.To(rest, 4).Poses()};

    const Pose calling = With(rest, [](Pose& p) {
        p.arm_left = 150;
        p.arm_right = 150;
        p.mouth = 0.8;
        p.eyes_open = 1.2;
        p.accent = 0.6;
    });
    Motion attention(rest);
    // A small jump up before the calling pose, then two rounds of alternating arm waves.
    attention.To(With(calling, [](Pose& p) { p.y = -7; }), 3).To(calling, 2);
    for (int i = 0; i < 2; ++i) {
        attention
            .To(With(calling,
                     [](Pose& p) {
                         p.arm_left = 172;
                         p.arm_right = 128;
                         p.y = -4;
                     }),
                2)
            .To(With(calling,
                     [](Pose& p) {
                         p.arm_left = 128;
                         p.arm_right = 172;
                     }),
                2);
    }
    all["GetAtention"] = {attention.To(calling, 2).Poses()};
    // Starts from the calling pose where GetAtention ends.
    all["GetAtentionReturn"] = {Motion(calling).To(rest, 5).Poses()};

    const Pose startled = With(rest, [](Pose& p) {
        p.y = -5;
        p.eyes_open = 1.4;
        p.mouth = 1;
        p.arm_left = 75;
        p.arm_right = 75;
        p.accent = 1;
    });
    // It jumps up with wide eyes, holds, lands still startled, holds again and eases back to rest.
    all["Surprised"] = {Motion(rest)
                            .To(startled, 2)
                            .Hold(2)
                            .To(With(startled, [](Pose& p) { p.y = 0; }), 3)
                            .Hold(3)
                            .To(rest, 5)
                            .Poses()};

    const Pose pointing = With(rest, [](Pose& p) {
        p.arm_right = 58;
        p.lean = 4;
        p.head_tilt = 8;
        p.look_x = 0.7;
        p.look_y = 1;
    });
    all["GestureDown"] = {Motion(rest)
                              .To(pointing, 4)
                              .To(With(pointing, [](Pose& p) { p.arm_right = 48; }), 2)
                              .To(pointing, 2)
                              .Hold(4)
                              .To(rest, 4)
                              .Poses()};

    // Closes in 2 frames, holds 1 and opens in 2: six poses.
    all["Blink"] = {Motion(rest)
                        .To(With(rest, [](Pose& p) { p.eyes_open = 0; }), 2)
                        .Hold(1)
                        .To(rest, 2)
                        .Poses()};

    const Pose bow = With(rest, [](Pose& p) {
        p.scale_y = 0.9;
        p.y = 2;
        p.eyes_open = 0;
        p.head_tilt = 6;
        p.arm_right = 120;
        p.mouth = 0.6;
    });
    // A bow with closed eyes and a raised right arm that lifts once more before returning.
    all["Greet"] = {Motion(rest)
                        .To(bow, 4)
                        .To(With(bow, [](Pose& p) { p.arm_right = 150; }), 2)
                        .To(bow, 2)
                        .Hold(3)
                        .To(rest, 4)
                        .Poses()};

    const Pose look_left = With(rest, [](Pose& p) {
        p.look_x = -1;
        p.head_tilt = -7;
    });
    const Pose look_right = With(rest, [](Pose& p) {
        p.look_x = 1;
        p.head_tilt = 7;
    });
    // Looks left, holds, swings right, holds and returns: 27 poses.
    all["Idle1_1"] = {
        Motion(rest).To(look_left, 4).Hold(6).To(look_right, 6).Hold(6).To(rest, 4).Poses()};

    const Pose stretch = With(rest, [](Pose& p) {
        p.arm_left = 165;
        p.arm_right = 165;
        p.scale_y = 1.05;
        p.scale_x = 0.97;
        p.eyes_open = 0;
        p.mouth = 1;
    });
    all["Idle1_2"] = {Motion(rest).To(stretch, 7).Hold(5).To(rest, 7).Poses()};
    // The one idle that differs between the two figures.
    all["Idle2_1"] = {figure.OwnIdle(rest).Poses()};

    const Pose crouch = With(rest, [](Pose& p) {
        p.scale_y = 0.9;
        p.scale_x = 1.05;
        p.arm_left = 30;
        p.arm_right = 30;
    });
    const Pose hop = With(rest, [](Pose& p) {
        p.y = -8;
        p.arm_left = 55;
        p.arm_right = 55;
        p.mouth = 0.5;
    });
    // Two hops from a crouch, back to rest.
    all["Idle3_1"] = {Motion(rest)
                          .To(crouch, 2)
                          .To(hop, 3)
                          .To(crouch, 3)
                          .To(hop, 3)
                          .To(crouch, 3)
                          .To(rest, 2)
                          .Poses()};
    return all;
}

// The character's pictures on one sheet and its table, each picture drawn once however many
// animations show it.
class SheetBuilder {
  public:
    // Compares against every picture so far and reuses an equal one's index. Repeated and held
    // poses, and the rest picture, take one place on the sheet however many frames use them.
    int Add(const QImage& picture) {
        for (std::size_t i = 0; i < pictures_.size(); ++i) {
            if (pictures_[i] == picture) {
                return static_cast<int>(i);
            }
        }
        pictures_.push_back(picture);
        return static_cast<int>(pictures_.size()) - 1;
    }
    int Count() const { return static_cast<int>(pictures_.size()); }
    QImage Sheet() const {
        // Rows rounded up: 40 pictures make (40 + 15) / 16 = 3 rows.
        const int rows = (Count() + kSheetColumns - 1) / kSheetColumns;
        QImage sheet(kSheetColumns * kSide, rows * kSide, QImage::Format_ARGB32);
        sheet.fill(Qt::transparent);
        QPainter painter(&sheet);
        // Source mode copies each picture's pixels, alpha included, instead of blending them onto
        // the sheet.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (int i = 0; i < Count(); ++i) {
            painter.drawImage((i % kSheetColumns) * kSide, (i / kSheetColumns) * kSide,
                              pictures_[static_cast<std::size_t>(i)]);
        }
        return sheet;
    }

  private:
    std::vector<QImage> pictures_;
};

// The sheet in at most 256 colours (median cut over colour and alpha), which makes the file a
// third of its size; the few flat colours of the drawings and their soft edges survive it.
QImage WithPalette(const QImage& sheet) {
    // Straight ARGB32 gives unpremultiplied channels, so the palette holds colours as they are
    // stored.
    const QImage straight = sheet.convertToFormat(QImage::Format_ARGB32);
    std::map<QRgb, int> counts;
    for (int y = 0; y < straight.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        for (int x = 0; x < straight.width(); ++x) {
            // Every fully transparent pixel is the same one.
            ++counts[qAlpha(line[x]) == 0 ? 0u : line[x]];
        }
    }
    using Box = std::vector<std::pair<QRgb, int>>;
    // Channels 0 to 3 are red, green, blue and alpha.
    const auto channel = [](QRgb colour, int which) {
        const int values[] = {qRed(colour), qGreen(colour), qBlue(colour), qAlpha(colour)};
        return values[which];
    };
    // The channel a box spreads widest in, and how wide, weighted by its pixels.
    const auto widest = [&](const Box& box) {
        // On equal ranges the earlier channel wins because only a wider range replaces it.
        int best = 0;
        int best_range = -1;
        for (int which = 0; which < 4; ++which) {
            int low = 255;
            int high = 0;
            for (const auto& [colour, count] : box) {
                low = std::min(low, channel(colour, which));
                high = std::max(high, channel(colour, which));
            }
            if (high - low > best_range) {
                best = which;
                best_range = high - low;
            }
        }
        return std::pair(best, best_range);
    };
    // One box starts out holding every distinct colour and its count. Transparent is removed, as
    // it gets palette slot 0 of its own.
    std::vector<Box> boxes{Box(counts.begin(), counts.end())};
    const auto transparent = std::find_if(boxes[0].begin(), boxes[0].end(),
                                          [](const auto& entry) { return entry.first == 0; });
    if (transparent != boxes[0].end()) {
        boxes[0].erase(transparent);
    }
    // At most 255 boxes, which with the transparent slot makes 256 palette entries.
    while (boxes.size() < 255) {
        std::size_t split = boxes.size();
        double split_weight = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            // A box of one colour cannot be split.
            if (boxes[i].size() < 2) {
                continue;
            }
            double pixels = 0;
            for (const auto& entry : boxes[i]) {
                pixels += entry.second;
            }
            // Range times the root of the pixel count. A range of 100 over 400 pixels scores 2000,
            // a range of 200 over 25 pixels 1000, so the first box is split.
            const double weight = widest(boxes[i]).second * std::sqrt(pixels);
            if (weight > split_weight) {
                split = i;
                split_weight = weight;
            }
        }
        // No box with two colours left: the loop stops with fewer boxes.
        if (split == boxes.size()) {
            break;
        }
        Box& box = boxes[split];
        const int which = widest(box).first;
        // Sorted along the chosen channel, so the split separates low values from high.
        std::sort(box.begin(), box.end(), [&](const auto& a, const auto& b) {
            return channel(a.first, which) < channel(b.first, which);
        });
        long total = 0;
        for (const auto& entry : box) {
            total += entry.second;
        }
        long below = 0;
        std::size_t middle = 1;
        // Moves the cut until half the pixels lie below it. For counts {5, 1, 1, 1} the total is 8
        // and the first colour already reaches 4, so the cut stays at 1. The bounds leave both
        // halves non-empty.
        while (middle < box.size() - 1 && (below += box[middle - 1].second) < total / 2) {
            ++middle;
        }
        // The upper part becomes a new box at the end, and the split box keeps the lower part.
        boxes.emplace_back(box.begin() + static_cast<long>(middle), box.end());
        boxes[split].resize(middle);
    }

    // Slot 0 is fully transparent, and colour 0 maps to it, matching the counting above.
    QList<QRgb> palette{qRgba(0, 0, 0, 0)};
    std::map<QRgb, int> index{{0u, 0}};
    for (const Box& box : boxes) {
        double sums[4] = {};
        double pixels = 0;
        for (const auto& [colour, count] : box) {
            for (int which = 0; which < 4; ++which) {
                sums[which] += channel(colour, which) * static_cast<double>(count);
            }
            pixels += count;
        }
        // The mean is weighted by pixel count and rounded half up.
        const auto mean = [&](int which) { return static_cast<int>(sums[which] / pixels + 0.5); };
        for (const auto& entry : box) {
            // Every colour in the box maps to the box's entry, the one about to be appended.
            index[entry.first] = static_cast<int>(palette.size());
        }
        palette.push_back(qRgba(mean(0), mean(1), mean(2), mean(3)));
    }
    QImage indexed(straight.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    for (int y = 0; y < straight.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(straight.constScanLine(y));
        uchar* target = indexed.scanLine(y);
        for (int x = 0; x < straight.width(); ++x) {
            // Fully transparent pixels are folded to 0 here as in the counting, so every pixel
            // finds its entry.
            target[x] = static_cast<uchar>(index[qAlpha(line[x]) == 0 ? 0u : line[x]]);
        }
    }
    return indexed;
}

bool WriteCharacter(const Figure& figure, const QString& folder) {
    // A default Pose is the rest pose every motion starts from and returns to.
    const Pose rest;
    SheetBuilder sheet;
    CharacterTable table;
    table.name = figure.Name();
    table.default_voice = figure.Voice();
    table.picture_width = kSide;
    table.picture_height = kSide;
    // The rest picture is added first, so it takes sheet index 0.
    table.rest_picture = sheet.Add(figure.Picture(rest));
    for (const auto& [name, choreography] : Choreographies(figure, rest)) {
        CharacterAnimation animation;
        animation.loops = choreography.loops;
        for (const Pose& pose : choreography.poses) {
            // Each frame stores the sheet index of its picture and its own duration.
            animation.frames.push_back({sheet.Add(figure.Picture(pose)), choreography.frame_ms});
        }
        table.animations[name] = animation;
    }
    // Set only after all animations are drawn, as the count of distinct pictures.
    table.picture_count = sheet.Count();

    const QString path = QDir(folder).filePath(QString::fromStdString(figure.FileName()));
    // The sheet is reduced to a palette before the table is attached, so the text travels with the
    // image that is written.
    QImage image = WithPalette(sheet.Sheet());
    // On the image, not through QImageWriter::setText, which would join the table's lines.
    image.setText(QString::fromLatin1(kCharacterTableKeyword),
                  QString::fromStdString(WriteCharacterTable(table)));
    QImageWriter writer(path, "png");
    writer.setQuality(0);  // the smallest file
    if (!writer.write(image)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(writer.errorString()));
        return false;
    }
    std::string problem;
    // The written file is read back with the program's own loader; a file it refuses fails the
    // run.
    if (!LoadCharacterFile(path, problem)) {
        std::fprintf(stderr, "%s is refused: %s\n", qPrintable(path), problem.c_str());
        return false;
    }
    std::printf("%s: %d pictures, %zu animations\n", qPrintable(path), table.picture_count,
                table.animations.size());
    return true;
}

// Every animation a row, a picture every other frame, on a light ground to judge the edges.
bool WriteContactSheet(const QString& character_file, const QString& folder) {
    std::string problem;
    const auto character = LoadCharacterFile(character_file, problem);
    if (!character) {
        return false;
    }
    constexpr int kColumns = 14;
    constexpr int kLabel = 110;
    const int rows = static_cast<int>(character->animations.size());
    // A label column of 110 px, then up to 14 pictures; every other frame is taken, so frames
    // beyond the 27th are not shown.
    QImage contact(kLabel + kColumns * kSide, rows * kSide, QImage::Format_ARGB32);
    contact.fill(QColor(0xe8, 0xee, 0xf2));
    QPainter painter(&contact);
    int row = 0;
    for (const auto& [name, animation] : character->animations) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(4, row * kSide, kLabel, kSide), Qt::AlignVCenter,
                         QString::fromStdString(name + (animation.loops ? " (loop)" : "")));
        for (std::size_t i = 0; i < animation.frames.size() && i / 2 < kColumns; i += 2) {
            const int column = static_cast<int>(i / 2);
            painter.drawImage(
                kLabel + column * kSide, row * kSide,
                character->pictures[static_cast<std::size_t>(animation.frames[i].picture)]);
        }
        ++row;
    }
    // Named after the character's name as read from the file, in the second folder.
    const QString path = QDir(folder).filePath(QString::fromStdString(character->name) + ".png");
    return contact.save(path);
}

}  // namespace
}  // namespace planwarte

int main(int argc, char** argv) {
    // The application object exists before any painting, including the label text on the contact
    // sheets.
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // The program name counts as the first argument, so one or two folders are accepted.
    if (arguments.size() < 2 || arguments.size() > 3) {
        std::fprintf(stderr, "usage: draw_characters <folder> [<contact sheet folder>]\n");
        // Exit code 2 for wrong usage, 1 for a file that cannot be written or read back.
        return 2;
    }
    const std::vector<std::unique_ptr<planwarte::Figure>> figures = [] {
        std::vector<std::unique_ptr<planwarte::Figure>> all;
        all.push_back(std::make_unique<planwarte::Falter>());
        all.push_back(std::make_unique<planwarte::Knopf>());
        return all;
    }();
    for (const auto& figure : figures) {
        // Each character is written and checked before its contact sheet, which reads that same
        // file; the first failure ends the run.
        if (!planwarte::WriteCharacter(*figure, arguments[1])) {
            return 1;
        }
        if (arguments.size() == 3 &&
            !planwarte::WriteContactSheet(
                QDir(arguments[1]).filePath(QString::fromStdString(figure->FileName())),
                arguments[2])) {
            std::fprintf(stderr, "the contact sheet of %s cannot be written\n",
                         figure->Name().c_str());
            return 1;
        }
    }
    return 0;
}
