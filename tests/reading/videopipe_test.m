% videopipe in Octave
