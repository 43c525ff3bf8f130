#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads the running game's accessible names over AT-SPI, as a screen reader would, and checks
that they follow the game: a pick (a real mouse click on a die) and a scored turn change them.

Usage: accessible_names.py HELP_FILE (the help.txt that the game shows; the Scores.txt that it
reads lies beside it, as shipped)
Needs DISPLAY and DBUS_SESSION_BUS_ADDRESS of a session whose AT-SPI bus the game has joined.
Prints the names it read; exits non-zero on the first failed check."""

import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

FACES = ["one", "two", "three", "four", "five", "six"]
# Longer than Qt's double click time (400 ms unless the desktop sets another).
DIE_NAME = re.compile(r"^Row (\d+), column (\d+): (.+)$")
name_changes = []


def first_category():
    """The name and points text of the first line of the Scores.txt beside the help file: the name
    in columns 1 to 19, the points in columns 20 to 22. As the file is the shipped one, the score
    table window's own name of that category is the same."""
    scores = os.path.join(os.path.dirname(os.path.abspath(sys.argv[1])), "Scores.txt")
    with open(scores, encoding="utf-8") as scores_file:
        line = scores_file.readline().rstrip("\r\n")
    return line[:19].strip(), line[19:22].strip()


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def pump(seconds):
    """Lets events from the game arrive for a while; they also keep the client's cache current."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(condition, what, timeout=10.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if condition():
            return
        pump(0.05)
    fail("timed out waiting for " + what)


def game_application():
    desktop = pyatspi.Registry.getDesktop(0)
    found = []

    def look():
        found[:] = [desktop.getChildAtIndex(i) for i in range(desktop.childCount)]
        found[:] = [app for app in found if app is not None and app.name == "tessaline"]
        return bool(found)

    wait_for(look, "the game on the accessibility bus", timeout=20)
    return found[0]


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def frames(app):
    return [app.getChildAtIndex(i) for i in range(app.childCount)]


def find(root, role, name):
    found = pyatspi.findDescendant(root, lambda a: a.getRoleName() == role and a.name == name)
    if found is None:
        fail("no %s named %r" % (role, name))
    return found


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


class Board:
    """The 80 dice, found once by their names' pattern, then read anew on each look."""

    def __init__(self, window):
        dice = pyatspi.findAllDescendants(
            window, lambda a: a.getRoleName() == "push button" and DIE_NAME.match(a.name or ""))
        self.dice = {}
        for die in dice:
            match = DIE_NAME.match(die.name)
            self.dice[(int(match.group(1)), int(match.group(2)))] = die
        if sorted(self.dice) != [(r, c) for r in range(1, 9) for c in range(1, 11)]:
            fail("expected one die for each of rows 1-8 and columns 1-10, found %d" % len(dice))

    def name(self, place):
        return self.dice[place].name

    def what(self, place):
        """What the name says lies there: a face word, 'removed', with ', picked' when picked."""
        match = DIE_NAME.match(self.name(place))
        if not match or (int(match.group(1)), int(match.group(2))) != place:
            fail("die at %s is named %r" % (place, self.name(place)))
        return match.group(3)

    def face(self, place):
        return FACES.index(self.what(place)) + 1 if self.what(place) in FACES else 0

    def click(self, place):
        die = self.dice[place]
        box = die.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        if box.width <= 0 or box.height <= 0:
            fail("die at %s has no place on the screen" % (place,))
        click_at(box.x + box.width // 2, box.y + box.height // 2)


def click_at(x, y):
    """A real left click at a screen point. The game runs with no double-click time, so two clicks
    at one point are two clicks. xdotool's --sync waits for the pointer to move, so it is only
    asked for when the pointer is elsewhere."""
    where = subprocess.run(["xdotool", "getmouselocation", "--shell"], check=True,
                           capture_output=True, text=True).stdout
    position = dict(line.split("=", 1) for line in where.split())
    if (int(position["X"]), int(position["Y"])) != (x, y):
        subprocess.run(["xdotool", "mousemove", "--sync", str(x), str(y)], check=True)
    subprocess.run(["xdotool", "click", "1"], check=True)


def click_button(button):
    box = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    click_at(box.x + box.width // 2, box.y + box.height // 2)


def choose(window, menu_name, entry_name):
    """Clicks a menu of the menu bar, then one of its entries once the menu shows."""
    menu = find(window, "menu item", menu_name)
    click_button(menu)
    popup = menu.getChildAtIndex(0)
    entries = [popup.getChildAtIndex(i) for i in range(popup.childCount)]
    entry = next((e for e in entries if e.name == entry_name), None)
    if entry is None:
        fail("no entry %s > %s" % (menu_name, entry_name))
    wait_for(lambda: showing(entry), "the entry %s > %s" % (menu_name, entry_name))
    click_button(entry)


def equal_neighbours(board):
    for row in range(1, 9):
        for col in range(1, 11):
            face = board.face((row, col))
            for other in ((row, col + 1), (row + 1, col)):
                if other in board.dice and face and board.face(other) == face:
                    return (row, col), other
    return None


def main():
    pyatspi.Registry.registerEventListener(
        lambda event: name_changes.append(event.source.name),
        "object:property-change:accessible-name")
    app = game_application()
    wait_for(lambda: any(f.name == "Tessaline" and showing(f) for f in frames(app)),
             "the main window")
    window = [f for f in frames(app) if f.name == "Tessaline" and showing(f)][0]

    points = find(window, "text", "Points")
    best = find(window, "text", "Best points on this grid")
    scoring = find(window, "text", "Scoring")
    done = find(window, "push button", "Done")
    # The first deal hides the best points field.
    wait_for(lambda: not showing(best), "the first deal")
    board = Board(window)
    wait_for(lambda: all(board.what(p) in FACES for p in board.dice), "80 dealt faces")

    print("read: %r (%s), value %r" % (points.name, points.description, text_of(points)))
    print("read: %r (%s), hidden" % (best.name, best.description))
    print("read: %r (%s), value %r" % (scoring.name, scoring.description, text_of(scoring)))
    print("read: %r (%s)" % (done.name, done.description))
    for row in range(1, 9):
        print("read: " + " | ".join(board.name((row, col)) for col in range(1, 11)))
    if text_of(points) != "0" or text_of(scoring) != "":
        fail("a fresh grid shows points %r and scoring %r" % (text_of(points), text_of(scoring)))
    if not points.description or not scoring.description or not done.description:
        fail("a control has no description")

    # A pick by a real click on the die adds ", picked" to its name; a second click takes it off.
    place = (1, 1)
    before = board.name(place)
    name_changes.clear()
    board.click(place)
    wait_for(lambda: board.name(place) == before + ", picked", "the picked name of " + before)
    print("read after a click: %r" % board.name(place))
    wait_for(lambda: before + ", picked" in name_changes, "the announced name change")
    board.click(place)
    wait_for(lambda: board.name(place) == before, "the name of the unpicked die")

    # A die's press action picks it as a click does.
    die = board.dice[(8, 10)]
    named = board.name((8, 10))
    die.queryAction().doAction(0)
    wait_for(lambda: board.name((8, 10)) == named + ", picked", "a pick by the press action")
    die.queryAction().doAction(0)
    wait_for(lambda: board.name((8, 10)) == named, "an unpick by the press action")

    # A scored turn: two equal neighbours, read from the names, then "Done".
    pair = equal_neighbours(board)
    if pair is None:
        fail("no two equal dice side by side on this grid")
    # The pair may begin with the die clicked last: a click on it at once would be a double click,
    # which picks nothing.
    pump(0.6)
    for place in pair:
        board.click(place)
        wait_for(lambda: board.what(place).endswith(", picked"), "the pick of %s" % (place,))
    click_button(done)
    for place in pair:
        wait_for(lambda: board.what(place) == "removed", "the removal of %s" % (place,))
        if board.dice[place].queryAction().nActions != 0:
            fail("a removed die can still be pressed")
    pair_name, pair_points = first_category()
    wait_for(lambda: text_of(points) == pair_points, "%s points for a pair" % pair_points)
    if points.name != "Points":
        fail("the points field is now named %r" % points.name)
    if text_of(scoring) != "%s: %s" % (pair_name, pair_points):
        fail("scoring line reads %r" % text_of(scoring))
    print("read after a pair: %r, %r, points %r, scoring %r" % (
        board.name(pair[0]), board.name(pair[1]), text_of(points), text_of(scoring)))

    # The score table and the help text stay readable: open them from the Help menu by clicks.
    for entry in ("Scores", "Help"):
        choose(window, "Help", entry)
    wait_for(lambda: sum(1 for f in frames(app) if showing(f)) == 3, "the two other windows")
    # Each window is a frame (or a dialog) to a screen reader, which lists them as windows.
    roles = [f.getRoleName() for f in frames(app) if showing(f)]
    print("read: window roles %r" % roles)
    if any(role not in ("frame", "dialog") for role in roles):
        fail("window roles %r, expected frames or dialogs" % roles)
    table = None
    help_text = None
    for frame in frames(app):
        table = table or pyatspi.findDescendant(
            frame, lambda a: a.getRoleName() == "table" and a.name == "Scores")
        help_text = help_text or pyatspi.findDescendant(frame, lambda a: a.name == "Help text")
    if table is None or help_text is None:
        fail("no score table or help text")
    cells = table.queryTable()
    names = [cells.getAccessibleAt(row, 0).name for row in range(cells.nRows)]
    points_column = [cells.getAccessibleAt(row, 1).name for row in range(cells.nRows)]
    print("read: %r: %r" % (table.name, list(zip(names, points_column))))
    if names[1] != pair_name or points_column[1].strip() != pair_points:
        fail("score table reads %r" % names)
    first_line = text_of(help_text).split("\n")[0]
    print("read: %r begins %r" % (help_text.name, first_line))
    with open(sys.argv[1], encoding="utf-8-sig") as help_file:
        expected = help_file.readline().rstrip("\r\n")
    if not expected or first_line != expected:
        fail("help text begins %r, help.txt with %r" % (first_line, expected))

    # Game > Exit ends the program.
    choose(window, "Game", "Exit")
    print("done")


main()
