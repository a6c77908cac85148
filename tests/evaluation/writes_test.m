% Every result writer on a full file system and into a read-only folder:
% each stops with "Cannot write FILE: REASON" (colourpf:write) and leaves
% no file, and no cut-short one, behind. The small file systems are tmpfs
% mounts, which need root; where they cannot be made, a folder without
% write permission stands in for the read-only one (for a user other than
% root) and the full disk is skipped, saying so.

%!function folder = small_filesystem(options)
%! % A 64 KiB tmpfs mounted on a new folder, or '' where none can be made.
%! folder = tempname();
%! mkdir(folder);
%! [status, ~] = system(sprintf('mount -t tmpfs -o size=64k,%s tmpfs ''%s'' 2>/dev/null', options, folder));
%! if status ~= 0
%!   rmdir(folder);
%!   folder = '';
%! end
%!endfunction

%!function release(folder)
%! if ~isempty(folder)
%!   system(sprintf('umount ''%s''', folder));
%!   rmdir(folder);
%! end
%!endfunction

%!function fill(folder, spare)
%! % All of the file system of folder taken but spare bytes.
%! fid = fopen(fullfile(folder, 'filler'), 'w');
%! fwrite(fid, zeros(1, 65536 - spare, 'uint8'));
%! fclose(fid);
%!endfunction

%!function [seq, track, info, scores] = small_run()
%! seq = makesequence(3);
%! [track, info] = colourtrack(seq, 'Particles', 50, 'Seed', 0, 'Progress', 'off');
%! scores = trackscores(track, seq.truth);
%!endfunction

%!function refused_write(call, file, reasons)
%! % call() must raise colourpf:write naming file and one of reasons, and
%! % leave nothing of file (nor its temporary) in its folder.
%! folder = fileparts(file);
%! before = dir(folder);
%! try
%!   call();
%!   error('no error writing %s', file);
%! catch err
%!   assert(err.identifier, 'colourpf:write');
%!   assert(~isempty(regexp(err.message, ['^Cannot write ' regexptranslate('escape', file) ': (' reasons ')$'], 'once')), err.message);
%! end
%! after = dir(folder);
%! assert(sort({after.name}), sort({before.name}));
%!endfunction

%!function writers(folder, reasons)
%! [seq, track, info, scores] = small_run();
%! refused_write(@() writetrack(fullfile(folder, 'track.txt'), track), fullfile(folder, 'track.txt'), reasons);
%! refused_write(@() scoreplot(fullfile(folder, 'scores.png'), scores), fullfile(folder, 'scores.png'), reasons);
%! refused_write(@() contactsheet(fullfile(folder, 'sheet.png'), seq, info), fullfile(folder, 'sheet.png'), reasons);
%!endfunction

%!test
%! % A full disk.
%! full = small_filesystem('rw');
%! if isempty(full)
%!   fprintf('skipped: no tmpfs can be mounted here (needs root), so no full disk is tried\n');
%!   return;
%! end
%! unwind_protect
%!   [~, track] = small_run();
%!   writetrack(fullfile(full, 'old.txt'), track);
%!   old = fileread(fullfile(full, 'old.txt'));
%!   fill(full, 0);
%!   writers(full, 'No space left on device');
%!   refused_write(@() runtracker('', '', full, 'Particles', 50, 'Progress', 'off'), fullfile(full, 'track.txt'), ...
%!                 'No space left on device');
%!   % A result written before stays whole when writing it again fails.
%!   refused_write(@() writetrack(fullfile(full, 'old.txt'), track + 1), fullfile(full, 'old.txt'), 'No space left on device');
%!   assert(fileread(fullfile(full, 'old.txt')), old);
%! unwind_protect_cleanup
%!   release(full);
%! end_unwind_protect

%!test
%! % A dataset run whose disk fills up: room for the set's parameters and
%! % a track, none for its score row.
%! full = small_filesystem('rw');
%! if isempty(full)
%!   fprintf('skipped: no tmpfs can be mounted here (needs root), so no full disk is tried\n');
%!   return;
%! end
%! data = tempname();
%! unwind_protect
%!   sequencefolder(fullfile(data, 'alpha'), 3);
%!   out = fullfile(full, 'out');
%!   mkdir(fullfile(out, 'default'));
%!   fill(full, 8192);  % a page for the set's parameters, one for the track
%!   try
%!     evalc('runbenchmark(data, out, ''Workers'', 1, ''Particles'', 50);');
%!     error('no error');
%!   catch err
%!     assert(err.identifier, 'colourpf:write');
%!     assert(err.message, ['Cannot write ' fullfile(out, 'default', 'alpha.mat') ': No space left on device']);
%!   end
%!   listing = dir(fullfile(out, 'default'));
%!   assert(sort({listing.name}), {'.', '..', '.parameters.mat', 'alpha.txt'});
%!   assert(size(readtruth(fullfile(out, 'default', 'alpha.txt'))), [3 4]);
%! unwind_protect_cleanup
%!   release(full);
%!   confirm_recursive_rmdir(false, 'local');
%!   rmdir(data, 's');
%! end_unwind_protect

%!test
%! % A read-only folder.
%! locked = small_filesystem('ro');
%! mounted = ~isempty(locked);
%! if ~mounted
%!   [~, user] = system('id -u');
%!   if str2double(user) == 0
%!     fprintf('skipped: no read-only tmpfs can be mounted and root writes into any folder\n');
%!     return;
%!   end
%!   locked = tempname();
%!   mkdir(locked);
%!   fileattrib(locked, '-w', 'a');
%! end
%! unwind_protect
%!   writers(locked, 'Read-only file system|Permission denied');
%!   % runtracker finds out before it tracks, when it can tell.
%!   try
%!     runtracker('', '', locked, 'Particles', 50, 'Progress', 'off');
%!     error('no error');
%!   catch err
%!     assert(any(strcmp(err.identifier, {'colourpf:output', 'colourpf:write'})), err.message);
%!   end
%!   assert(numel(dir(locked)), 2);
%! unwind_protect_cleanup
%!   if mounted
%!     release(locked);
%!   else
%!     fileattrib(locked, '+w', 'u');
%!     rmdir(locked);
%!   end
%! end_unwind_protect

%!error <The kind of a result must be 'text', 'png' or 'row'> writeresult(tempname(), 'jpg', uint8(1))
%!error <The file to write must be a file name> writeresult('', 'text', 'x')
