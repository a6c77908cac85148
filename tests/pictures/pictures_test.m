% The contact sheet and the painters it and the plots draw with.

%!test
%! % The frames a sheet shows: evenly spread, the first and the last included.
%! assert(sheetframes(10, 4), [1 4 7 10]);
%! assert(sheetframes(5, 12), 1:5);
%! assert(sheetframes(1, 12), 1);
%! frames = sheetframes(300);
%! assert([numel(frames), frames(1), frames(end)], [12 1 300]);
%! assert(all(diff(frames) > 0));

%!test
%! % A line paints the pixels between its ends, within the image; a segment
%! % with a NaN end is left out.
%! red = [255 0 0];
%! img = paintline(zeros(5, 7, 3), [2 6], [3 3], red);
%! assert(find(img(:, :, 1))', sub2ind([5 7], [3 3 3 3 3], 2:6));
%! assert(nnz(img(:, :, 2:3)), 0);
%! img = paintline(zeros(5, 7, 3), [-3 10], [3 3], red);
%! assert(find(img(:, :, 1))', sub2ind([5 7], 3 * ones(1, 7), 1:7));
%! assert(nnz(paintline(zeros(5, 7, 3), [1 NaN 6], [1 1 1], red)), 0);

%!test
%! % Text in the 5 x 7 font: letters as capitals, magnified, unknown
%! % characters blank.
%! white = [255 255 255];
%! one = painttext(zeros(9, 8, 3), 1, 1, '1', white, 1);
%! assert(nnz(one(:, :, 1)), 10);
%! assert(find(one(1:7, 1:5, 1) ~= 0)', find([0 0 1 0 0; 0 1 1 0 0; 0 0 1 0 0; 0 0 1 0 0; ...
%!                                              0 0 1 0 0; 0 0 1 0 0; 0 1 1 1 0])');
%! assert(nnz(painttext(zeros(18, 16, 3), 1, 1, '1', white, 2)), 3 * 40);
%! assert(painttext(zeros(9, 8, 3), 1, 1, 'e', white, 1), painttext(zeros(9, 8, 3), 1, 1, 'E', white, 1));
%! assert(nnz(painttext(zeros(9, 8, 3), 1, 1, char(1), white, 1)), 0);

%!test
%! % The sheet's grid: T tiles in C columns, each frame shrunk S times, with
%! % gaps of 4 pixels; written as a PNG.
%! seq = makesequence(3);
%! info.centre = repmat([160 120], 3, 1);
%! info.axes = repmat([10 8], 3, 1);
%! info.angle = zeros(3, 1);
%! file = [tempname() '.png'];
%! unwind_protect
%!   sheet = contactsheet(file, seq, info, 'Tiles', 3, 'Columns', 2, 'Shrink', 2);
%!   assert(size(sheet), [2 * (120 + 4) + 4, 2 * (160 + 4) + 4, 3]);
%!   assert(class(sheet), 'uint8');
%!   assert(imread(file), sheet);
%! unwind_protect_cleanup
%!   if exist(file, 'file')
%!     delete(file);
%!   end
%! end_unwind_protect

%!test
%! % Each refusal of the sheet's parameters has its own identifier.
%! seq = makesequence(2);
%! info = struct('centre', [1 1; 1 1], 'axes', [1 1; 1 1], 'angle', [0; 0]);
%! cases = {
%!   {'Tiles'},          'colourpf:sheet:pairs'
%!   {'Tile', 3},        'colourpf:sheet:unknown'
%!   {'Tiles', -1},      'colourpf:sheet:Tiles'
%!   {'Shrink', 'two'},  'colourpf:sheet:Shrink'
%! };
%! for c = 1:size(cases, 1)
%!   assert(refusal_identifier(@() contactsheet(tempname(), seq, info, cases{c, 1}{:})), cases{c, 2});
%! end
