% targetlook inside Octave, against the tracker's own functions that it
% stands in for (ELLIPSEHISTOGRAM, TARGETBOX and RINGHISTOGRAM of
% tracker/private, copied for the test to a folder of its own).

%!function folder = reference_functions()
%! folder = trackerprivate({'ellipsehistogram', 'targetbox', 'ringhistogram', 'boxreach', 'regionpoints'});
%!endfunction

%!function image = scene(rows, cols, holes)
%! % Pixel values with fractions (as a reduced view has them) and, with
%! % HOLES, some without a bin: NaN, below 0 and above 256.
%! rand('state', rows * cols);
%! image = floor(4 * 256 * rand(rows, cols, 3)) / 4;
%! % Patches of one colour, so that cells hold more than one pixel.
%! image(1:floor(rows / 2), 1:floor(cols / 3), :) = 100.25;
%! if holes
%!   n = numel(image);
%!   image(1:7:n) = NaN;
%!   image(3:11:n) = -1;
%!   image(5:13:n) = 300;
%!   image(2:17:n) = 256;
%! end
%!endfunction

%!test
%! % Every result to the bit, for regions inside, on and off the edges,
%! % at the quarter turns and between, small and large, bins of a power
%! % of two and not, each surround; rings off the image or within the
%! % inner box hold nothing.
%! folder = reference_functions();
%! cleanup = onCleanup(@() rmpath(folder));
%! cases = {
%!   % rows cols holes B  centre       shape [a; b; angle]      surround   f  ring
%!   40    50   false  8  [25; 20]     [6; 9; 0]                sqrt(2)    1   true
%!   40    50   false  8  [25.3; 19.6] [6.2; 9.7; pi / 2]       sqrt(2)    3   true
%!   40    50   true   8  [25; 20]     [8; 4; -3 * pi / 4]      1.1        2   true
%!   40    50   true   5  [3.2; 37.9]  [7; 5; 0.7]              sqrt(2)    1   true
%!   40    50   false  5  [-4; 20]     [6; 3; 7]                3          4   true
%!   40    50   false  4  [49.5; 0.7]  [12; 30; -1.3]           2          1   true
%!   40    50   false  4  [200; -80]   [5; 5; 0.2]              sqrt(2)    1   false
%!   40    50   false  1  [25; 20]     [6; 9; 0.1]              sqrt(2)    1   true
%!   30    20   true   8  [10; 15]     [0.3; 0.2; 1]            10         2   true
%!   30    20   false  8  [10; 15]     [40; 60; 2 * pi]         sqrt(2)    1   false
%!   1     1    false  8  [1; 1]       [1; 1; 0]                sqrt(2)    1   false
%!   30    20   false  8  [10.5; 15.5] [2.5; 3.5; pi]           1.5        1   true
%! };
%! for k = 1:size(cases, 1)
%!   [rows, cols, holes, B, centre, shape, surround, f, ring] = cases{k, :};
%!   image = scene(rows, cols, holes);
%!   edges = colourbins(B);
%!   rand('state', k);
%!   share = rand(B ^ 3, 1);
%!   share(1:3:end) = 0;
%!   points = regionpoints(surround);
%!   want = cell(1, 7);
%!   want{1} = ellipsehistogram(image, centre, shape, edges);
%!   [want{[2 3 4 5 6]}] = targetbox(image, share, centre, shape, points, f);
%!   want{7} = ringhistogram(image, centre, want{6}, surround, edges);
%!   got = cell(1, 7);
%!   [got{:}] = targetlook(image, share, centre, shape, points.estimate, points.means, edges, surround, f);
%!   for r = 1:7
%!     assert(isequaln(got{r}, want{r}) && isequal(size(got{r}), size(want{r})), ...
%!            sprintf('case %d, result %d', k, r));
%!   end
%!   assert(any(got{7} > 0) == ring, sprintf('case %d', k));
%! end

%!test
%! % A share given as a row, and points of any count, the weights' rows
%! % inside, ring and corners: the mean of each region over its points on
%! % the image.
%! image = scene(20, 30, false);
%! share = ones(1, 512) / 2;
%! points = [0 0.5 0.9 10; 0 0 0.9 0];
%! weights = [1 1 0 0; 0 0 0 1; 0 0 1 0] / 2;
%! [H, reach, contrast, inside, fill] = targetlook(image, share, [15; 10], [4; 3; 0], points, weights, ...
%!                                                 colourbins(8), 1.5, 1);
%! assert([contrast inside fill], [0.5 0.5 1]);
%! assert(reach, [4; 3]);
%! [~, ~, contrast, inside] = targetlook(image, share, [15; 10], [4; 3; 0], zeros(2, 0), zeros(3, 0), ...
%!                                      colourbins(8), 1.5, 1);
%! assert([contrast inside], [0 0]);

%!test
%! % Each refusal names its argument, with its identifier, and the first
%! % failed check wins.
%! good = {zeros(4, 5, 3), zeros(8, 1), [2; 2], [1; 1; 0], zeros(2, 3), zeros(3, 3), [0 128 256], 1.5, 1};
%! rows = {
%!   1, zeros(4, 5),      'imageShape',   'First input must be an n x m x 3 array'
%!   1, single(good{1}),  'imageType',    'First input must be a full real double array'
%!   2, zeros(9, 1),      'shareShape',   'Second input must be a vector of B^3 values, B a whole number from 1 to 256'
%!   2, zeros(2, 4),      'shareShape',   'Second input must be a vector of B^3 values, B a whole number from 1 to 256'
%!   3, [2 2],            'centreShape',  'Third input must be a 2 x 1 column'
%!   3, int32([2; 2]),    'centreType',   'Third input must be a full real double array'
%!   4, [1; 1],           'shapeShape',   'Fourth input must be a 3 x 1 column'
%!   5, zeros(3, 3),      'pointsShape',  'Fifth input must be a 2 x P array'
%!   6, zeros(3, 2),      'weightsShape', 'Sixth input must be a 3 x P array with the Fifth input''s P columns'
%!   6, zeros(2, 3),      'weightsShape', 'Sixth input must be a 3 x P array with the Fifth input''s P columns'
%!   7, 0:32:256,         'edgesShape',   'Seventh input must be a vector of B + 1 edges, B^3 the Second input''s length'
%!   7, [0 NaN 256],      'edgesOrder',   'Seventh input must be non-decreasing edges without NaN'
%!   7, [0 200 100],      'edgesOrder',   'Seventh input must be non-decreasing edges without NaN'
%!   8, [1.5 2],          'surroundShape', 'Eighth input must be a number'
%!   8, true,             'surroundType', 'Eighth input must be a full real double array'
%!   9, [],               'factorShape',  'Ninth input must be a number'
%!   9, 1 + 2i,           'factorType',   'Ninth input must be a full real double array'
%! };
%! for k = 1:size(rows, 1)
%!   args = good;
%!   args{rows{k, 1}} = rows{k, 2};
%!   [identifier, message] = refusal_identifier(@() targetlook(args{:}));
%!   assert(identifier, ['colourpf:targetlook:' rows{k, 3}]);
%!   % (Octave puts the module's name before a module's message.)
%!   assert(message, ['targetlook: ' rows{k, 4}]);
%! end

%!error id=colourpf:targetlook:imageShape targetlook(zeros(4, 5), zeros(9, 1), [2; 2], [1; 1; 0], zeros(2, 3), zeros(3, 3), [0 128 256], 1.5, 1)
%!error id=colourpf:targetlook:inputCount targetlook(zeros(4, 5, 3), zeros(8, 1), [2; 2], [1; 1; 0], zeros(2, 3), zeros(3, 3), [0 128 256], 1.5)
