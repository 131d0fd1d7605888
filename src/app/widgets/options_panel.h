#pragma once

#include <QWidget>

#include <memory>

class MyFormParametersProvider;
class ZDBorderContainer;
class ZDCheckBox;
class ZDLabel;

// The run's options: a frame titled "Options" ("Opties") holding the dry-run check box and its
// label. The box shows the form state's flag; a tap sets the negated flag in the form state.
// MyForm keeps it up to date; it must be made below the providers of the window.
class OptionsPanel : public QWidget {
    Q_OBJECT

public:
    explicit OptionsPanel(QWidget *parent);

    // Shows the form state's dry-run flag, taking no input while inert.
    void rebuild(const std::shared_ptr<MyFormParametersProvider> &form, bool inert);

    ZDBorderContainer *frame() const { return m_frame; }
    ZDCheckBox *checkBox() const { return m_checkBox; }
    ZDLabel *label() const { return m_label; }

private:
    void ON_DryRunChanged(bool value);

    std::shared_ptr<MyFormParametersProvider> m_form;
    bool m_inert = true;
    ZDBorderContainer *m_frame;
    ZDCheckBox *m_checkBox;
    ZDLabel *m_label;
};
