// SPDX-License-Identifier: GPL-2.0-or-later
#include "tools/levelkit/reach.h"

#include <algorithm>
#include <set>
#include <vector>

#include "play/level50.h"
#include "play/move_rules.h"
#include "play/passages.h"
#include "tools/levelkit/first_true.h"
#include "world/level_file.h"
#include "world/tiles.h"

namespace {

// The first blast is placed cell by cell when the bombs and the detonator
// give at most this many blasts, in at most this many places.
constexpr int kMostBlastsToPlace = 2;
constexpr size_t kMostPlacesToTry = 400;

struct Cell {
  int x, y;
};

struct Step {
  int dx, dy;
};
constexpr size_t kCells = static_cast<size_t>(Board::Columns * Board::Rows);

constexpr Step kSteps[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

// The way each piercer's point faces, in the order of the tile codes.
constexpr Step kPoints[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

bool Same(Step a, Step b) { return a.dx == b.dx && a.dy == b.dy; }
bool Opposite(Step a, Step b) { return a.dx == -b.dx && a.dy == -b.dy; }

// What a step onto the tile does, from its row; a value without one stops
// the search, which cannot tell what such a cell does.
TileEntry EntryOfRow(TileCode t) {
  const TileInfo* row = FindTile(t);
  return row == nullptr ? TileEntry::Unset : row->entry;
}

// The plain tiles' entries, looked up once: the search asks at every step.
const std::array<TileEntry, kTileCount> kPlain = [] {
  std::array<TileEntry, kTileCount> entries{};
  for (TileCode c = 0; c < kTileCount; ++c) entries[static_cast<size_t>(c)] = EntryOfRow(c);
  return entries;
}();

inline TileEntry EntryOf(TileCode t) {
  const TileEntry e = t >= 0 && t < kTileCount ? kPlain[static_cast<size_t>(t)] : EntryOfRow(t);
  if (e == TileEntry::Unset) throw UnknownTile(t);
  return e;
}

bool IsPassage(TileCode t) { return EntryOf(t) == TileEntry::Passage; }

// The cells the player stands on without using them up: they keep their tile.
bool KeepsItsTile(TileCode t) {
  const TileEntry e = EntryOf(t);
  return e == TileEntry::Stand || e == TileEntry::HalfWall || e == TileEntry::Teleporter;
}

// The key tiles the player may come to hold: the doors' keys, few and small.
class KeySet {
 public:
  void Insert(TileCode key) {
    if (key < 0 || key >= kTileCount) throw std::logic_error("a key tile out of the tile table");
    bits_.set(static_cast<size_t>(key));
  }
  bool Has(TileCode key) const {
    return key >= 0 && key < kTileCount && bits_.test(static_cast<size_t>(key));
  }
  bool operator==(const KeySet& other) const { return bits_ == other.bits_; }

 private:
  std::bitset<kTileCount> bits_;
};

// The tile a piercer or the ward becomes through a magic wall (the push rules).
constexpr TileCode kPiercerThroughMagicWall = Tile::BlueKey;
constexpr TileCode kWardThroughMagicWall = Tile::BrownKey;

// What the charges can do before the detonator fires: a charge is gone once
// it has gone off, so only before that can it be pushed into a magic wall.
struct ChargesBeforeFiring {
  int converted = 0;  // charges that may become bombs
  bool pushed = false;
  CellSet cells;  // where a pushed charge may lie
};

class Search {
 public:
  // With `before` the charges' conversions and places are taken from a search
  // in which the detonator never fires; without it they are found here, and
  // the detonator fires only if `fires`.
  Search(const LoadedLevel& level, std::optional<Mechanic> without,
         std::optional<ChargesBeforeFiring> before, bool fires)
      : level_(level),
        board_(level.board),
        without_(without),
        before_(std::move(before)),
        fires_(fires) {
    for (int x = 0; x < Board::Columns; ++x) {
      for (int y = 0; y < Board::Rows; ++y) {
        const TileCode t = board_.Get(x, y);
        if (FindTile(t) == nullptr) throw UnknownTile(t, x, y);
        if (t == Tile::Wheel && Removed(Mechanic::Wheel)) board_.Set(x, y, Tile::Wall);
        if (IsPiercer(t)) {
          piercerAt_[t - Tile::PiercerUp].Add(x, y);
          anyPiercerAt_.Add(x, y);
        }
        charges_ += t == Tile::DynamiteCharge;
        hasMagicWalls_ = hasMagicWalls_ || t == Tile::MagicWall;
      }
    }
  }

  // What the charges could do in this search, for one in which they fire.
  ChargesBeforeFiring Charges() const {
    return {before_ ? before_->converted : convertedCharges_, chargePushed_, chargeCells_};
  }

  // The reach grows blast by blast: each bomb, and the detonator once, may
  // go off anywhere the reach so far allows, and only as many times as the
  // bombs and the detonator found so far allow.
  Reach Run() { return Finish(0); }

  // True when the player can reach the airport with the diamonds needed.
  // Where the rings of blasts allow it with one or two blasts to spend, the
  // first blast is tried in each place on its own, so that one bomb cannot
  // open two places at once.
  bool CanWin() { return Both(false).winnable; }

  // The reach as Run() finds it and whether the player can win, from one
  // search where the two agree (without the reach asked for, none is given).
  ReachAndWin Both(bool withReach) {
    ReachAndWin both;
    // The passes settle as Run()'s first do; the rings below pass once more
    // first, which changes nothing unless the last pass found the pill.
    bool pillBefore = pill_;
    while (true) {
      pillBefore = pill_;
      if (!Pass()) break;
    }
    Search rings = *this;
    const Reach ringsReach = rings.Finish(0);
    if (withReach) {
      if (pillBefore == pill_) {
        both.reach = ringsReach;
      } else {
        Search settled = *this;
        both.reach = settled.Finish(0, true);
      }
    }
    both.winnable = WinsAfterRings(ringsReach);
    return both;
  }

 private:
  // The rest of CanWin once the rings of blasts reach the airport.
  bool WinsAfterRings(const Reach& ringsReach) {
    if (!Wins(ringsReach)) return false;
    if (blasts_ == 0 || blasts_ > kMostBlastsToPlace) return true;
    std::vector<Cell> centres;
    // What a blast opens: up to nine cells in order, the unused ones -1.
    using Opened = std::array<int, 9>;
    std::set<Opened> opens;
    if (bombs_ > 0) {
      ForEachReached([&](int x, int y) {
        Opened opened;
        opened.fill(-1);
        size_t count = 0;
        for (int bx = x - 1; bx <= x + 1; ++bx) {
          for (int by = y - 1; by <= y + 1; ++by) {
            if (Board::OnBoard(bx, by) && IsDestructible(At(bx, by)) && !opened_.Has(bx, by)) {
              opened[count++] = bx * Board::Rows + by;
            }
          }
        }
        const bool finale = level_.level == kHellLevel && x == kFinaleBlastX && y == kFinaleBlastY;
        if ((count > 0 && opens.insert(opened).second) || finale) centres.push_back({x, y});
      });
    }
    if (centres.size() > kMostPlacesToTry) return true;
    // Each place, then the detonator, is a search of its own from this one.
    const size_t branches = centres.size() + (detonator_ ? 1 : 0);
    return FirstTrue(branches,
                     [&](size_t i) {
                       Search branch = *this;
                       if (i < centres.size()) {
                         const Cell c = centres[i];
                         branch.SetOff([c](int x, int y) { return x == c.x && y == c.y; }, false);
                       } else {
                         branch.SetOff([](int, int) { return false; }, true);
                       }
                       return Wins(branch.Finish(1));
                     })
        .has_value();
  }

  bool Removed(Mechanic m) const { return without_ == m; }
  // True when the mechanic taken away holds the tile shut or immovable.
  bool Stilled(TileCode t) const { return without_ && InfoOf(*without_).Stills(t); }

  // True when the player may come to hold a key that opens the door.
  bool KeyAtHand(TileCode door) const {
    const DoorRule* rule = FindDoor(door);
    return rule != nullptr && keys_.Has(rule->key);
  }
  TileCode At(int x, int y) const { return board_.Get(x, y); }

  template <class Visit>
  void ForEachReached(Visit&& visit) const {
    for (int x = 0; x < Board::Columns; ++x) {
      for (int y = 0; y < Board::Rows; ++y) {
        if (reach_.Has(x, y)) visit(x, y);
      }
    }
  }

  bool PiercerMayBe(int x, int y) const { return anyPiercerAt_.Has(x, y); }

  // True when the cell may at some time hold Empty, so an object can be pushed in.
  bool CanBecomeFree(int x, int y) const {
    if (!Board::OnBoard(x, y)) return false;
    if (opened_.Has(x, y)) return true;
    if (PiercerMayBe(x, y) && !Removed(Mechanic::Piercers)) return true;
    const TileCode t = At(x, y);
    switch (EntryOf(t)) {
      case TileEntry::Walk:
        return true;
      case TileEntry::Push:
      case TileEntry::Escort:
        return !Stilled(t);
      case TileEntry::Door:
        return KeyAtHand(t) && !Stilled(t);
      case TileEntry::Stand:
      case TileEntry::Wall:
      case TileEntry::Piercer:  // where a piercer may be is asked above
      case TileEntry::Passage:
      case TileEntry::Teleporter:
      case TileEntry::HalfWall:
      case TileEntry::Detonator:
      case TileEntry::Unset:
        return false;
    }
    return false;
  }

  bool CanBecomePassable(int x, int y) const {
    return (Board::OnBoard(x, y) && IsPassable(At(x, y))) || CanBecomeFree(x, y);
  }

  bool MagicWallWorks(int x, int y) const {
    return At(x, y) == Tile::MagicWall && !Removed(Mechanic::MagicWalls);
  }
  bool BlackHoleSwallows(int x, int y) const {
    return At(x, y) == Tile::BlackHole && !Removed(Mechanic::BlackHoles);
  }

  void Teleport(TileCode from, std::vector<Cell>& landings) const {
    if (level_.level == kHellLevel) {
      // A random cell of the top rows; one the player cannot stand on puts
      // him back at the next key, so only the others count.
      for (int x = 1; x <= kHellTeleportColumns; ++x) {
        for (int y = 1; y <= kHellTeleportRows; ++y) {
          const TileCode t = At(x, y);
          const TileEntry e = EntryOf(t);
          if (CanBecomePassable(x, y) || e == TileEntry::Stand ||
              (e == TileEntry::HalfWall && !Stilled(t))) {
            landings.push_back({x, y});
          }
        }
      }
      return;
    }
    const GameState& s = level_.state;
    const Cell to = from == Tile::TeleporterA ? Cell{s.teleBX, s.teleBY} : Cell{s.teleAX, s.teleAY};
    if (Board::OnBoard(to.x, to.y)) landings.push_back(to);
  }

  void Passage(Cell p, Cell q, Step d, TileCode t, std::vector<Cell>& landings) {
    const PassageWay way = WayThrough(t, d.dx, d.dy);
    if (way.clearsBehind) pendingOpen_.push_back(p);
    const Cell to{q.x + d.dx, q.y + d.dy};
    if (!way.leads || !CanBecomePassable(to.x, to.y)) return;
    const TileCode there = At(to.x, to.y);
    if (IsTeleporter(there) && !Removed(Mechanic::Teleporters) && !opened_.Has(to.x, to.y)) {
      Teleport(there, landings);
    } else {
      landings.push_back(to);
    }
  }

  // A stone or a charge pushed on from q: into a free cell, a black hole, or
  // through a magic wall.
  bool ObjectGoes(Cell q, Step d) const {
    const Cell b{q.x + d.dx, q.y + d.dy}, f{q.x + 2 * d.dx, q.y + 2 * d.dy};
    return CanBecomeFree(b.x, b.y) || BlackHoleSwallows(b.x, b.y) ||
           (MagicWallWorks(b.x, b.y) && CanBecomeFree(f.x, f.y));
  }

  void PushPiercer(Cell q, Step d, int kind, std::vector<Cell>& landings) {
    const Cell b{q.x + d.dx, q.y + d.dy}, f{q.x + 2 * d.dx, q.y + 2 * d.dy};
    if (BlackHoleSwallows(b.x, b.y)) {
      landings.push_back(q);
      return;
    }
    if (Same(d, kPoints[kind])) {
      if (Board::OnBoard(b.x, b.y) && (opened_.Has(b.x, b.y) || !StopsPiercer(At(b.x, b.y)))) {
        landings.push_back(q);
        pendingPiercer_.push_back({b, kind});
      }
      return;
    }
    // Running onto the point costs a life unless the player is immortal.
    if (Opposite(d, kPoints[kind]) && !pill_) return;
    if (CanBecomeFree(b.x, b.y)) {
      landings.push_back(q);
      pendingPiercer_.push_back({b, kind});
    } else if (MagicWallWorks(b.x, b.y) && CanBecomeFree(f.x, f.y)) {
      landings.push_back(q);
    }
  }

  // Where the player lands moving from p by d (nowhere when the move is refused).
  void Enter(Cell p, Step d, std::vector<Cell>& landings) {
    const Cell q{p.x + d.dx, p.y + d.dy};
    if (!Board::OnBoard(q.x, q.y)) return;
    if (opened_.Has(q.x, q.y)) landings.push_back(q);
    if (!Removed(Mechanic::Piercers) && anyPiercerAt_.Has(q.x, q.y)) {
      for (int kind = 0; kind < 4; ++kind) {
        if (piercerAt_[kind].Has(q.x, q.y)) PushPiercer(q, d, kind, landings);
      }
    }
    if (finale_) {
      for (const PlacedTile& passage : kFinalePassages) {
        if (passage.x == q.x && passage.y == q.y) Passage(p, q, d, passage.tile, landings);
      }
    }
    const TileCode t = At(q.x, q.y);
    switch (EntryOf(t)) {
      case TileEntry::Walk:
      case TileEntry::Stand:
        landings.push_back(q);
        break;
      case TileEntry::Wall:
      case TileEntry::Piercer:  // pushed above, from wherever a piercer may have come
        break;
      case TileEntry::HalfWall:
        if (!Stilled(t)) landings.push_back(q);
        break;
      case TileEntry::Teleporter:
        if (!Stilled(t)) Teleport(t, landings);
        break;
      case TileEntry::Door:
        if (KeyAtHand(t) && !Stilled(t)) landings.push_back(q);
        break;
      case TileEntry::Push:
        if (!Stilled(t) && ObjectGoes(q, d)) landings.push_back(q);
        break;
      case TileEntry::Escort: {
        const Cell b{q.x + d.dx, q.y + d.dy}, f{q.x + 2 * d.dx, q.y + 2 * d.dy};
        if (!Stilled(t) &&
            (CanBecomeFree(b.x, b.y) || (MagicWallWorks(b.x, b.y) && CanBecomeFree(f.x, f.y)))) {
          landings.push_back(q);
        }
        break;
      }
      case TileEntry::Detonator:
        detonatorTouched_ = true;
        break;
      case TileEntry::Passage:
        if (!Stilled(t)) Passage(p, q, d, t, landings);
        break;
      case TileEntry::Unset:
        throw UnknownTile(t, q.x, q.y);
    }
  }

  bool Open(int x, int y) { return opened_.Add(x, y); }

  bool Blast(int cx, int cy) {
    // A blast that catches the ward costs a life, unless the player is
    // immortal; a ward that cannot move away is still where it was.
    if (Removed(Mechanic::Ward) && !pill_) {
      for (int x = cx - 1; x <= cx + 1; ++x) {
        for (int y = cy - 1; y <= cy + 1; ++y) {
          if (At(x, y) == Tile::Ward) return false;
        }
      }
    }
    bool changed = false;
    for (int x = cx - 1; x <= cx + 1; ++x) {
      for (int y = cy - 1; y <= cy + 1; ++y) {
        if (Board::OnBoard(x, y) && IsDestructible(At(x, y))) changed |= Open(x, y);
      }
    }
    return changed;
  }

  static bool NextTo(const CellSet& reach, int x, int y) {
    if (reach.Has(x, y)) return true;
    for (Step d : kSteps) {
      if (reach.Has(x + d.dx, y + d.dy)) return true;
    }
    return false;
  }

  static size_t IndexOf(Cell c) { return static_cast<size_t>(c.x * Board::Rows + c.y); }

  // The player's moves of the last search, as edges from cell to cell: each
  // reached cell's moves lie together, from its first edge to the next cell's.
  struct Moves {
    std::vector<std::pair<Cell, Cell>> edges;
    std::array<uint32_t, kCells> first{}, last{};  // a reached cell's edges
  };

  void ReachFrom(Cell start) {
    reach_ = CellSet();
    moves_.edges.clear();
    queue_.clear();
    if (reach_.Add(start.x, start.y)) queue_.push_back(start);
    for (size_t i = 0; i < queue_.size(); ++i) {
      const Cell from = queue_[i];
      moves_.first[IndexOf(from)] = static_cast<uint32_t>(moves_.edges.size());
      for (Step d : kSteps) {
        landings_.clear();
        Enter(from, d, landings_);
        for (size_t k = 0; k < landings_.size(); ++k) {
          const Cell l = landings_[k];
          // The same landing twice in a row is one move.
          if (k > 0 && l.x == landings_[k - 1].x && l.y == landings_[k - 1].y) continue;
          moves_.edges.push_back({from, l});
          if (reach_.Add(l.x, l.y)) queue_.push_back(l);
        }
      }
      moves_.last[IndexOf(from)] = static_cast<uint32_t>(moves_.edges.size());
    }
  }

  // The cells reached from the seeds along the moves, forward or backward.
  // Every seed and every end of a move is a reached cell.
  // With wanted, the walk stops once it has reached all of those cells.
  CellSet Follow(const std::vector<Cell>& seeds, bool backward,
                 const std::vector<Cell>* wanted = nullptr) {
    if (backward) {
      // The moves sorted by where they end, each kept as where it starts.
      into_.fill(0);
      for (const auto& edge : moves_.edges) ++into_[IndexOf(edge.second) + 1];
      for (size_t i = 1; i < into_.size(); ++i) into_[i] += into_[i - 1];
      back_.resize(moves_.edges.size());
      std::array<uint32_t, kCells + 1>& fill = fill_;
      fill = into_;
      for (const auto& [from, to] : moves_.edges) back_[fill[IndexOf(to)]++] = from;
    }
    CellSet reached, stillWanted;
    size_t wantedLeft = 0;
    if (wanted != nullptr) {
      for (Cell c : *wanted) wantedLeft += stillWanted.Add(c.x, c.y);
    }
    followQueue_.clear();
    // True when the walk has all it was asked for.
    auto reach = [&](Cell c) {
      if (!reached.Add(c.x, c.y)) return false;
      followQueue_.push_back(c);
      return stillWanted.Has(c.x, c.y) && --wantedLeft == 0;
    };
    for (Cell c : seeds) {
      if (reach(c)) return reached;
    }
    for (size_t i = 0; i < followQueue_.size(); ++i) {
      const size_t at = IndexOf(followQueue_[i]);
      if (backward) {
        for (uint32_t e = into_[at]; e < into_[at + 1]; ++e) {
          if (reach(back_[e])) return reached;
        }
      } else {
        for (uint32_t e = moves_.first[at]; e < moves_.last[at]; ++e) {
          if (reach(moves_.edges[e].second)) return reached;
        }
      }
    }
    return reached;
  }

  // The cells from which the player can get two cells short of a magic wall,
  // so that an object pushed on from there may meet it.
  // Only whether the wanted cells are among them is sure to be found.
  CellSet ToMagicWalls(const std::vector<Cell>& wanted) {
    std::vector<Cell> seeds;
    if (Removed(Mechanic::MagicWalls) || !hasMagicWalls_ || wanted.empty()) return CellSet();
    for (int x = 0; x < Board::Columns; ++x) {
      for (int y = 0; y < Board::Rows; ++y) {
        if (At(x, y) != Tile::MagicWall) continue;
        for (Step d : kSteps) {
          const Cell c{x - 2 * d.dx, y - 2 * d.dy};
          if (reach_.Has(c.x, c.y)) seeds.push_back(c);
        }
      }
    }
    return Follow(seeds, true, &wanted);
  }

  // What the reached cells hold on the level as laid.
  struct Found {
    int bombTiles = 0;
    KeySet keys;                        // key tiles within reach
    std::vector<Cell> pushed, charges;  // objects that may be pushed; the charges among them
  };

  // Opens every reached cell the player uses up; true when anything opened.
  bool CollectReached(Found& found) {
    bool changed = false;
    ForEachReached([&](int x, int y) {
      const TileCode t = At(x, y);
      if (!KeepsItsTile(t)) changed |= Open(x, y);
      const TileCode was = level_.board.Get(x, y);
      found.bombTiles += was == Tile::Bomb;
      for (const DoorRule& door : AllDoors()) {
        if (t == door.key) found.keys.Insert(t);
      }
      pill_ = pill_ || t == Tile::ImmortalityPill;
      if (was == Tile::DynamiteCharge || (was == Tile::Stone && !Removed(Mechanic::Stones)) ||
          (was == Tile::Ward && !Removed(Mechanic::Ward)) ||
          (IsPiercer(was) && !Removed(Mechanic::Piercers))) {
        found.pushed.push_back({x, y});
      }
      if (was == Tile::DynamiteCharge) found.charges.push_back({x, y});
    });
    return changed;
  }

  // An object pushed from its cell goes where the player goes from there:
  // into any magic wall on that way. Counts what may turn into what.
  struct Conversions {
    int charges = 0, stones = 0;
  };
  Conversions ConvertInMagicWalls(Found& found) {
    const CellSet toMagicWalls = ToMagicWalls(found.pushed);
    Conversions made;
    for (Cell c : found.pushed) {
      if (!toMagicWalls.Has(c.x, c.y)) continue;
      const TileCode was = level_.board.Get(c.x, c.y);
      made.charges += was == Tile::DynamiteCharge;
      made.stones += was == Tile::Stone;
      if (IsPiercer(was)) found.keys.Insert(kPiercerThroughMagicWall);
      if (was == Tile::Ward) found.keys.Insert(kWardThroughMagicWall);
    }
    return made;
  }

  // A pushed charge may come to any cell on the player's way from it, and
  // lie beside it; true when that adds a cell.
  bool SpreadCharges(const std::vector<Cell>& charges) {
    bool changed = false;
    const CellSet onward = Follow(charges, false);
    for (int x = 0; x < Board::Columns; ++x) {
      for (int y = 0; y < Board::Rows; ++y) {
        if (NextTo(onward, x, y)) changed |= chargeCells_.Add(x, y);
      }
    }
    return changed;
  }

  // The cells the passages cleared and the places the piercers were pushed
  // to in the last search; true when any is new.
  bool TakePending() {
    bool changed = false;
    for (Cell c : pendingOpen_) changed |= Open(c.x, c.y);
    pendingOpen_.clear();
    for (const auto& [cell, kind] : pendingPiercer_) {
      if (piercerAt_[kind].Add(cell.x, cell.y)) {
        anyPiercerAt_.Add(cell.x, cell.y);
        changed = true;
      }
    }
    pendingPiercer_.clear();
    return changed;
  }

  // The stocks the player may come to hold; true when any of them changed.
  bool UpdateStocks(const Found& found, Conversions made, bool chargePushed) {
    const GameState& s = level_.state;
    const bool detonator =
        fires_ && detonatorTouched_ && charges_ > 0 && !Removed(Mechanic::Dynamite);
    // A charge either becomes a bomb in a magic wall or goes off with the
    // others when the detonator fires: one blast each way, never both.
    const int converted = made.charges;
    const int bombs = Removed(Mechanic::Bombs)
                          ? 0
                          : std::max(0, static_cast<int>(s.bombs)) + found.bombTiles + converted;
    // With bombs taken away a converted charge is a bomb that never goes off.
    const int blasts =
        Removed(Mechanic::Bombs)
            ? std::min(detonator ? 1 : 0, charges_)
            : bombs - converted + std::min(converted + (detonator ? 1 : 0), charges_);
    KeySet keys = found.keys;
    for (const DoorRule& door : AllDoors()) {
      if (s.*door.keys > 0) keys.Insert(door.key);
    }
    const bool changed = bombs != bombs_ || keys != keys_ || detonator != detonator_ ||
                         chargePushed != chargePushed_ || blasts != blasts_ ||
                         made.stones != stonesConverted_;
    bombs_ = bombs;
    blasts_ = blasts;
    keys_ = keys;
    detonator_ = detonator;
    chargePushed_ = chargePushed;
    stonesConverted_ = made.stones;
    convertedCharges_ = made.charges;
    return changed;
  }

  // One search from the start over the board as it stands, then all that the
  // reached cells open without a blast; true when anything opened or changed.
  bool Pass() {
    ReachFrom({level_.state.playerX, level_.state.playerY});
    Found& found = found_;
    found.bombTiles = 0;
    found.keys = KeySet();
    found.pushed.clear();
    found.charges.clear();
    bool changed = CollectReached(found);
    Conversions made = ConvertInMagicWalls(found);
    bool chargePushed = false;
    if (!found.charges.empty() && !before_) {
      chargePushed = true;
      changed |= SpreadCharges(found.charges);
    }
    if (before_) {
      made.charges = before_->converted;
      chargePushed = before_->pushed;
      chargeCells_ = before_->cells;
    }
    changed |= TakePending();
    changed |= UpdateStocks(found, made, chargePushed);
    return changed;
  }

  // A charge lies where it was laid, or wherever the player may have pushed it.
  bool ChargeCanLie(int x, int y) const {
    return level_.board.Get(x, y) == Tile::DynamiteCharge || chargeCells_.Has(x, y);
  }

  // Sets off a bomb on every reached cell that bombAt names and, with fire,
  // every charge; true when anything opened.
  template <class BombAt>
  bool SetOff(BombAt bombAt, bool fire) {
    auto goesOff = [&](int x, int y) {
      return (bombs_ > 0 && reach_.Has(x, y) && bombAt(x, y)) ||
             (fire && detonator_ && ChargeCanLie(x, y));
    };
    bool changed = false;
    for (int x = 0; x < Board::Columns; ++x) {
      for (int y = 0; y < Board::Rows; ++y) {
        if (goesOff(x, y)) changed |= Blast(x, y);
      }
    }
    if (level_.level == kHellLevel && !finale_ && goesOff(kFinaleBlastX, kFinaleBlastY)) {
      finale_ = true;
      changed = true;
      // The rubble is black holes, deaths and deadly squares at random: any may be open.
      for (int x = kRubbleLeft; x <= kRubbleRight; ++x) {
        for (int y = kRubbleTop; y <= kRubbleBottom; ++y) Open(x, y);
      }
    }
    return changed;
  }

  // Every blast that one more bomb or the detonator could set off from the
  // reach as it stands; false when there is none left to set off.
  bool BlastOnce(int blastsSoFar) {
    if (blasts_ <= blastsSoFar) return false;
    return SetOff([](int, int) { return true; }, true);
  }

  // Ring after ring of blasts, the first blastsSoFar spent already; settled
  // when the passes before the first ring are done.
  Reach Finish(int blastsSoFar, bool settled = false) {
    for (int blasts = blastsSoFar;; ++blasts) {
      while (!settled && Pass()) {
      }
      settled = false;
      if (!BlastOnce(blasts)) break;
    }
    return Result();
  }

  Reach Result() const {
    Reach reach;
    reach.cells = reach_;
    reach.finale = finale_;
    reach.diamonds = stonesConverted_;
    ForEachReached([&](int x, int y) {
      const TileCode t = level_.board.Get(x, y);
      if (t == Tile::Diamond) ++reach.diamonds;
      if (t == Tile::Airport) reach.airport = true;
    });
    if (level_.level == kHellLevel && !finale_) reach.airport = false;
    return reach;
  }

  bool Wins(const Reach& reach) const {
    return reach.airport && reach.diamonds >= level_.state.diamondsNeeded;
  }

  const LoadedLevel& level_;
  Board board_;
  std::optional<Mechanic> without_;
  std::optional<ChargesBeforeFiring> before_;
  bool fires_ = true;
  CellSet reach_;
  // The last search's moves and the buffers the searches reuse.
  Moves moves_;
  Found found_;
  std::vector<Cell> queue_, landings_, followQueue_, back_;
  std::array<uint32_t, kCells + 1> into_{}, fill_{};
  CellSet opened_;                    // cells that may come to hold Empty
  std::array<CellSet, 4> piercerAt_;  // cells a piercer of each kind may come to
  CellSet anyPiercerAt_;              // and of any kind
  std::vector<Cell> pendingOpen_;
  std::vector<std::pair<Cell, int>> pendingPiercer_;
  int bombs_ = 0;   // bombs the player can have laid, at most
  int blasts_ = 0;  // blasts the player can set off, at most
  int charges_ = 0;
  bool chargePushed_ = false;
  bool hasMagicWalls_ = false;
  int stonesConverted_ = 0;   // stones that may become diamonds
  int convertedCharges_ = 0;  // charges that may become bombs
  CellSet chargeCells_;       // cells a pushed charge may come to
  KeySet keys_;               // key tiles the player may come to hold
  bool pill_ = false;
  bool detonator_ = false, detonatorTouched_ = false;
  bool finale_ = false;
};

bool Holds(const Board& board, bool (*kind)(TileCode)) {
  for (int x = 0; x < Board::Columns; ++x) {
    for (int y = 0; y < Board::Rows; ++y) {
      if (kind(board.Get(x, y))) return true;
    }
  }
  return false;
}

// The search with the mechanic taken away, the charges' places and
// conversions found first by a search in which the detonator never fires.
template <class Use>
auto WithSearch(const LoadedLevel& level, std::optional<Mechanic> without, Use use) {
  bool charges = false;
  for (int x = 0; x < Board::Columns && !charges; ++x) {
    for (int y = 0; y < Board::Rows && !charges; ++y) {
      charges = level.board.Get(x, y) == Tile::DynamiteCharge;
    }
  }
  if (!charges || without == Mechanic::Dynamite) {
    Search search(level, without, std::nullopt, true);
    return use(search);
  }
  Search beforeFiring(level, without, std::nullopt, false);
  beforeFiring.Run();
  Search search(level, without, beforeFiring.Charges(), true);
  return use(search);
}

}  // namespace

Reach ReachOf(const LoadedLevel& level, std::optional<Mechanic> without) {
  return WithSearch(level, without, [](Search& search) { return search.Run(); });
}

bool CanWin(const LoadedLevel& level, std::optional<Mechanic> without) {
  return WithSearch(level, without, [](Search& search) { return search.CanWin(); });
}

ReachAndWin ReachAndCanWin(const LoadedLevel& level, std::optional<Mechanic> without) {
  return WithSearch(level, without, [](Search& search) { return search.Both(true); });
}

bool LevelHas(const LoadedLevel& level, Mechanic mechanic) {
  const Board& b = level.board;
  switch (mechanic) {
    case Mechanic::Wheel:
      return Holds(b, [](TileCode t) { return t == Tile::Wheel; });
    case Mechanic::Bombs:
      // A charge pushed through a magic wall comes out a bomb.
      return level.state.bombs > 0 || Holds(b, [](TileCode t) { return t == Tile::Bomb; }) ||
             (Holds(b, [](TileCode t) { return t == Tile::DynamiteCharge; }) &&
              Holds(b, [](TileCode t) { return t == Tile::MagicWall; }));
    case Mechanic::Dynamite:
      return Holds(b, [](TileCode t) { return t == Tile::DynamiteCharge; }) &&
             Holds(b, [](TileCode t) { return t == Tile::Detonator; });
    case Mechanic::Stones:
      return Holds(b, [](TileCode t) { return t == Tile::Stone; });
    case Mechanic::Piercers:
      return Holds(b, IsPiercer);
    case Mechanic::Ward:
      return Holds(b, [](TileCode t) { return t == Tile::Ward; });
    case Mechanic::Doors:
      return Holds(b, [](TileCode t) { return t == Tile::ArmouredDoor || t == Tile::WoodenDoor; });
    case Mechanic::BlackHoles:
      return Holds(b, [](TileCode t) { return t == Tile::BlackHole; });
    case Mechanic::MagicWalls:
      return Holds(b, [](TileCode t) { return t == Tile::MagicWall; });
    case Mechanic::HalfWalls:
      return Holds(b, [](TileCode t) { return t == Tile::HalfWall; });
    case Mechanic::Teleporters:
      return Holds(b, [](TileCode t) { return t == Tile::TeleporterA; }) &&
             Holds(b, [](TileCode t) { return t == Tile::TeleporterB; });
    case Mechanic::Passages:
      return Holds(b, IsPassage);
  }
  return false;
}
