function program = ffmpeg_program()
% ffmpeg as FRAMEPIPE starts it: through env, with OPENBLAS_NUM_THREADS=1.
% Debian's ffmpeg links OpenBLAS, which starts a thread per core that
% spins while it waits; ffmpeg uses none of it, and on a busy machine the
% spinning took most of a process's processor time (decoding one JPEG
% frame: 1.2 to 1.4 s of processor time with them, 0.3 s without).
program = {'env', 'OPENBLAS_NUM_THREADS=1', 'ffmpeg'};
end
