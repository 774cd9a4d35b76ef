#pragma once

#include <QString>

// An option of the commands: "--name", and whether a value follows it.
struct CommandOption
{
    const char16_t *name;
    bool takesValue;

    QString Name() const { return QString::fromUtf16(name); }
};

// Every option of the commands. Its name is written here only: the table of
// commands, the commands' parsing and the usage text take it from here.
namespace Option {
inline constexpr CommandOption Data{u"--data", true};
inline constexpr CommandOption Decimals{u"--decimals", true};
inline constexpr CommandOption Out{u"--out", true};
inline constexpr CommandOption Order{u"--order", true};
inline constexpr CommandOption BoxPrefix{u"--box-prefix", true};
inline constexpr CommandOption Convert{u"--convert", true};
inline constexpr CommandOption Sheets{u"--sheets", true};
inline constexpr CommandOption Reduce{u"--reduce", false};
inline constexpr CommandOption Pdf{u"--pdf", true};
inline constexpr CommandOption NoPrices{u"--no-prices", false};
inline constexpr CommandOption Panels{u"--panels", true};
inline constexpr CommandOption CutSize{u"--cut-size", false};
inline constexpr CommandOption Sheet{u"--sheet", true};
inline constexpr CommandOption Kerf{u"--kerf", true};
inline constexpr CommandOption Trim{u"--trim", true};
inline constexpr CommandOption Stages{u"--stages", true};
inline constexpr CommandOption Rotate{u"--rotate", true};
inline constexpr CommandOption Offcuts{u"--offcuts", true};
inline constexpr CommandOption Seconds{u"--seconds", true};
inline constexpr CommandOption Cuts{u"--cuts", true};
inline constexpr CommandOption Record{u"--record", false};
inline constexpr CommandOption Dxf{u"--dxf", true};
inline constexpr CommandOption Svg{u"--svg", true};
inline constexpr CommandOption Labels{u"--labels", true};

// In the order a refusal lists a command's options.
inline constexpr const CommandOption *All[] = {
    &Data,  &Decimals, &Out,  &Order,  &BoxPrefix, &Convert, &Sheets,  &Reduce, &Pdf,    &NoPrices, &Panels, &CutSize,
    &Sheet, &Kerf,     &Trim, &Stages, &Rotate,    &Offcuts, &Seconds, &Cuts,   &Record, &Dxf,      &Svg,    &Labels};

// The option named word, or null.
const CommandOption *Find(QStringView word);
} // namespace Option
