/*
 * Runs a modal dialog that edits a copy of a FontChoice through a face combo box, a size spin box
 * limited to 8..24 and a colour swatch that opens the standard colour picker. Each control's
 * change handler writes into the working copy choice_ and redraws the sample label, so the sample
 * always shows what choice_ holds. RunFontDialog builds the dialog from the preset, runs it and
 * returns the working copy only when OK closed it.
 */
#include "adapters/qt/qt_font_dialog.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "adapters/qt/qt_colour_swatch.h"
#include "adapters/qt/qt_stored_colour.h"

namespace planwarte {

namespace {

constexpr int kSmallestSize = 8;
constexpr int kLargestSize = 24;

class QtFontDialog : public QDialog {
  public:
    QtFontDialog(const FontChoice& preset, QWidget* parent) : QDialog(parent), choice_(preset) {
        setObjectName(QStringLiteral("FontDialog"));
        setWindowTitle(QStringLiteral("Schriftart"));
        // The preset size is clamped before the spin box gets it, so choice_ matches what the spin
        // box shows. A preset of 30 becomes 24 and a preset of 5 becomes 8.
        choice_.size = std::clamp(choice_.size, kSmallestSize, kLargestSize);

        face_ = new QFontComboBox(this);
        face_->setObjectName(QStringLiteral("face"));
        face_->setAccessibleName(QStringLiteral("Schriftart:"));
        // With an empty preset face the combo box keeps its own first entry, but choice_.face
        // stays empty. The sample and the result therefore keep the default face until the user
        // picks one.
        if (!preset.face.empty()) {
            face_->setCurrentFont(QFont(QString::fromStdString(preset.face)));
        }
        size_ = new QSpinBox(this);
        size_->setObjectName(QStringLiteral("size"));
        size_->setAccessibleName(QStringLiteral("Schriftgrad:"));
        size_->setRange(kSmallestSize, kLargestSize);
        size_->setValue(choice_.size);
        colour_ = new QtColourSwatch(this);
        colour_->setObjectName(QStringLiteral("colour"));
        colour_->setAccessibleName(QStringLiteral("Farbe:"));
        colour_->SetColour(QColorOfStored(choice_.colour));
        sample_ = new QLabel(QStringLiteral("AaBbYyZz"), this);
        sample_->setObjectName(QStringLiteral("sample"));
        sample_->setAccessibleName(QStringLiteral("Beispiel"));
        sample_->setAlignment(Qt::AlignCenter);
        sample_->setMinimumHeight(48);

        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
        buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));

        auto* form = new QFormLayout;
        form->addRow(QStringLiteral("Schriftart:"), face_);
        form->addRow(QStringLiteral("Schriftgrad:"), size_);
        form->addRow(QStringLiteral("Farbe:"), colour_);
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(form);
        layout->addWidget(sample_);
        layout->addWidget(buttons);

        // The handlers are connected only after every control is preset, so presetting fires none
        // of them and cannot overwrite choice_.
        connect(face_, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
            choice_.face = font.family().toStdString();
            ShowSample();
        });
        connect(size_, &QSpinBox::valueChanged, this, [this](int size) {
            choice_.size = size;
            ShowSample();
        });
        connect(colour_, &QPushButton::clicked, this, [this] {
            // getColor returns an invalid colour when the picker is cancelled; in that case the
            // choice, the swatch and the sample all stay as they were.
            const QColor chosen = QColorDialog::getColor(QColorOfStored(choice_.colour), this);
            if (chosen.isValid()) {
                choice_.colour = StoredOfQColor(chosen);
                colour_->SetColour(chosen);
                ShowSample();
            }
        });
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        // No handler ran during setup, so the sample is drawn once here from the clamped preset.
        ShowSample();
    }

    const FontChoice& Choice() const { return choice_; }

  private:
    void ShowSample() {
        // An empty face means the application's default font, matching how an empty preset face is
        // kept.
        QFont font = choice_.face.empty() ? QFont() : QFont(QString::fromStdString(choice_.face));
        font.setPointSize(choice_.size);
        sample_->setFont(font);
        QPalette palette = sample_->palette();
        palette.setColor(QPalette::WindowText, QColorOfStored(choice_.colour));
        sample_->setPalette(palette);
    }

    FontChoice choice_;
    QFontComboBox* face_;
    QSpinBox* size_;
    QtColourSwatch* colour_;
    QLabel* sample_;
};

}  // namespace

// The dialog lives on the stack for the length of exec(). Its choice is copied into the optional
// before the dialog is destroyed.
std::optional<FontChoice> RunFontDialog(const FontChoice& preset, QWidget* parent) {
    QtFontDialog dialog(preset, parent);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Choice();
}

}  // namespace planwarte
