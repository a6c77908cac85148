% runtracker, the path make demo takes, on a small benchmark folder written
% here, into a temporary output folder.

%!function remove(folder)
%! confirm_recursive_rmdir(false, 'local');
%! rmdir(folder, 's');
%!endfunction

%!test
%! % A whole run: summary, track, contact sheet and score plot, seeded.
%! d = sequencefolder(tempname(), 12);
%! out = fullfile(d, 'out');
%! summary = evalc('r = runtracker(d, '''', out, ''Particles'', 100, ''Progress'', ''off'');');
%! assert(~isempty(strfind(summary, sprintf('frames           12 (320 x 240), 100 particles'))));
%! assert(~isempty(strfind(summary, 'precision@20px   1.000')));
%! assert(isempty(strfind(summary, 'partial')));
%! assert(size(readtruth(fullfile(out, 'track.txt'))), [12 4]);
%! assert(exist(fullfile(out, 'contact_sheet.png'), 'file') == 2 && exist(fullfile(out, 'scores.png'), 'file') == 2);
%! assert(r.info.options.Seed, 0);
%! assert(r.info.stopped, 0);
%!
%! % Frame 8 cut after its header: the run stops there and writes the
%! % seven frames before it, marked as partial.
%! cut = fullfile(d, 'img', '0008.png');
%! fid = fopen(cut); bytes = fread(fid, Inf, 'uint8=>uint8'); fclose(fid);
%! fid = fopen(cut, 'w'); fwrite(fid, bytes(1:200)); fclose(fid);
%! summary = evalc('r = runtracker(d, '''', out, ''Particles'', 100, ''Progress'', ''off'');');
%! assert(~isempty(regexp(summary, 'stopped early    at frame 8 of 12: The frame .*0008.png cannot be read: ', 'once')));
%! assert(~isempty(strfind(summary, '(partial: frames 1 to 7 of 12)')));
%! assert(size(readtruth(fullfile(out, 'track.txt'))), [7 4]);
%! assert(r.info.stopped, 8);
%! assert(r.scores.frames, 7);
%! remove(d);

%!test
%! % An output folder that cannot be made is refused before the input is
%! % opened (here the input does not exist either).
%! d = tempname(); mkdir(d);
%! blocker = fullfile(d, 'file');
%! fclose(fopen(blocker, 'w'));
%! try
%!   runtracker(fullfile(d, 'missing'), '', fullfile(blocker, 'out'));
%!   error('accepted');
%! catch err
%!   assert(err.message, ['Cannot make the output folder ' fullfile(blocker, 'out')]);
%! end
%! remove(d);

%!test
%! % A contact sheet of chosen frames: one tile each, in the order given.
%! seq = makesequence(6);
%! [~, info] = colourtrack(seq, 'Progress', 'off', 'Seed', 0);
%! file = [tempname() '.png'];
%! sheet = contactsheet(file, seq, info, 'Frames', [5 2], 'Columns', 2);
%! delete(file);
%! assert(size(sheet), [seq.size(1) + 8, 2 * seq.size(2) + 12, 3]);

%!error <Parameter 'Frames' must hold frame numbers from 1 to 6> contactsheet('x.png', makesequence(6), struct(), 'Frames', [0 2])
