#pragma once

#include <QString>
#include <QStringList>

// What the level editor needs of the game around it: playing a level as
// the game does, and going back to the game's menus.
class EditorHost {
public:
    virtual ~EditorHost() = default;

    // Plays level `number` of a set given as its file's lines, exactly as
    // the game plays a level; the editor is shown again when play ends.
    virtual void testPlay(const QStringList& setLines, int number) = 0;
    // A set's file was written: the game plays what it holds now.
    virtual void levelSetWritten(const QString& path) = 0;
    // The author left the editor.
    virtual void editorClosed() = 0;
};
