#pragma once

#include <QString>

struct TMyMater;
struct TMyTorec;

// One line of an order: a kind of flat part with its size, material, edge
// bandings, groove and quantity. Box panels repeat their box's name, type,
// quantity and description. Material and edges point into the directory
// lists, which are rebuilt only while the order is empty.
struct TMyPanel
{
    QString Name;
    QString KName;
    QString KType;
    int Width = 0;
    int Length = 0;
    const TMyMater *Mater = nullptr;
    int Slot = 0; // 0 none, 1 along the length, 2 along the width
    const TMyTorec *Torec1 = nullptr; // length side (above the sketch)
    const TMyTorec *Torec2 = nullptr; // width side (right)
    const TMyTorec *Torec3 = nullptr; // width side (left)
    const TMyTorec *Torec4 = nullptr; // length side (below)
    int Kol = 0;
    int KKol = 0;
    QString Shem;
    bool Cutting = true;
    QString Description;
    QString KDescription;
};
