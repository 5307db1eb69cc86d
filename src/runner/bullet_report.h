// The bullets' part of the headless dump: every slot in use, the emitters, the laser and the bomb.
#pragma once

class JsonWriter;

// Writes one object: "slots" (each slot whose kind is not 0, with its entry, cell and slot),
// the five emitter arrays by cell, "Laser" and "Bomb".
void WriteBulletReport(JsonWriter& json);
