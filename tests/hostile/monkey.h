#pragma once

#include <random>

#include "tests/support/machine.h"

// Presses keys, clicks and drags at random, often before the screen has settled. The same seed does the same.
class Monkey {
 public:
  Monkey(Machine& machine, UINT32 seed) : mMachine(machine), mRandom(seed) {}

  void Act();

 private:
  struct Point {
    int X;
    int Y;
  };

  int Below(size_t limit) { return static_cast<int>(mRandom() % limit); }
  auto OneOf(const auto& choices) { return choices[Below(std::size(choices))]; }
  Point Anywhere();
  Point SomeText();
  void Press(Key key);
  void Click(Point place, UINT8 button = board::kLeftButton);
  void Drag(Point from, Point to) { mMachine.Drag(from.X, from.Y, to.X, to.Y); }

  Machine& mMachine;
  std::mt19937 mRandom;
};
